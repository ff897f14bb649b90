#pragma once
// The 32 named layers objects sit on. The game names its layers at start-up;
// level files may give a layer by name or by number.
#include <array>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or an index out of range.
    static const std::string& LayerToName(int layer);
    // Returns false for an index out of range or a name another layer has.
    static bool SetLayerName(int layer, std::string name);

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace engine
