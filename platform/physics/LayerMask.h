#pragma once
// A set of layers, one bit per layer, as ray casts and overlap queries take.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

class FieldReader;

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}  // NOLINT: masks are written as bit sums

    static constexpr LayerMask Everything() { return {~0u}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    // Every layer but "Ignore Raycast": what queries use unless told otherwise.
    static constexpr LayerMask DefaultRaycastLayers() { return {~(1u << 2)}; }

    // Shorthands for PhysicsLayers.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0;
    }
    constexpr bool operator==(const LayerMask&) const = default;

    // A level file writes a mask as its number, as a list of layer names
    // (["Default", "Ground"]), or as one name ("Ground", "Everything",
    // "Nothing"). Unknown names are errors naming the layer.
    void ReadField(FieldReader& reader);
};

}  // namespace engine
