#pragma once
// What a RecyclingList asks its owner: how many entries, how tall each is,
// and a configured cell view for an entry. GetCellView gets its view from
// list.GetCellView(prefab), which reuses a recycled cell of that prefab when
// there is one, and fills it in for the entry.
namespace engine {

class GameObject;
class RecyclingList;

class RecyclingListDataSource {
  public:
    virtual ~RecyclingListDataSource() = default;
    virtual int GetNumberOfCells() = 0;
    // Height in canvas units.
    virtual float GetCellSize(int dataIndex) = 0;
    virtual GameObject& GetCellView(RecyclingList& list, int dataIndex) = 0;
};

}  // namespace engine
