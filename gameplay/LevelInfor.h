#pragma once
// The number of target objects of the loaded level; the targets add
// themselves as they become active.
namespace kelvadi {

class LevelInfor {
  public:
    static int GetNumberObject() { return numberObject; }
    // Adds to the count (it does not replace it).
    static void SetNumberObject(int _value) { numberObject += _value; }
    static void Reset_Number_Object() { numberObject = 0; }

  private:
    static inline int numberObject = 0;
};

}  // namespace kelvadi
