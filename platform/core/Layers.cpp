/*
 * Keeps one table of layer names for the whole process, filled on first use, which lookups scan
 * from index 0 and renames edit in place. An empty string marks an unnamed slot.
 */
#include "platform/core/Layers.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed slot, 3 at start.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kCount) return empty;
    return Names()[static_cast<size_t>(layer)];
}

bool Layers::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return false;
    // An empty name gives -1 here, so several layers can be unnamed.
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) return false;
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

}  // namespace engine
