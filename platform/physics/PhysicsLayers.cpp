/*
 * Holds one process-wide table of layer names and a collision matrix of 32 rows of 32 bits.
 * Lookups scan the names; matrix edits write both halves and raise a version number, which a
 * PhysicsWorld compares with its own copy to decide when to filter its colliders again.
 */
#include "platform/physics/PhysicsLayers.h"

#include <array>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct LayerTable {
    std::array<std::string, PhysicsLayers::kCount> names;
    // Bit j of row i says whether layers i and j collide. Writers must keep it symmetric, since
    // readers look at one row only.
    std::array<uint32_t, PhysicsLayers::kCount> collides;
    uint32_t version = 1;

    LayerTable() { Reset(); }
    void Reset() {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        collides.fill(~0u);
        // Counts on rather than restarting, so a world that remembers an older version still
        // notices the reset.
        ++version;
    }
};

LayerTable& Table() {
    // Never destroyed: static game state may ask during process exit.
    static auto* table = new LayerTable();
    return *table;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount;
}

}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unnamed layers are stored as empty strings, so an empty search would otherwise match the
    // first of them.
    if (name.empty()) return -1;
    const auto& names = Table().names;
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) {
    if (!ValidLayer(layer)) return {};
    // The view points into the table, so renaming the layer or resetting the table ends its
    // validity.
    return Table().names[static_cast<size_t>(layer)];
}

bool PhysicsLayers::SetLayerName(int layer, std::string_view name) {
    if (!ValidLayer(layer)) {
        Log::Error("SetLayerName: layer {} is outside 0..31", layer);
        return false;
    }
    // An empty name yields -1 here, so several layers can be unnamed; giving a layer the name it
    // already has also passes.
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) {
        Log::Error("SetLayerName: the name \"{}\" already belongs to layer {}", name, existing);
        return false;
    }
    Table().names[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("GetMask: no layer is named \"{}\"", name);
            continue;
        }
        mask |= 1u << layer;
    }
    return mask;
}

void PhysicsLayers::SetLayerCollision(int a, int b, bool collides) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("SetLayerCollision: layers {} and {} must both be in 0..31", a, b);
        return;
    }
    LayerTable& t = Table();
    // Called for both orders to keep the matrix symmetric. Turning off 4 and 5 clears bit 5 of row
    // 4 and bit 4 of row 5; for a layer with itself both calls touch the same bit.
    auto set = [&](int row, int column) {
        uint32_t& bits = t.collides[static_cast<size_t>(row)];
        bits = collides ? (bits | (1u << column)) : (bits & ~(1u << column));
    };
    set(a, b);
    set(b, a);
    ++t.version;
}

bool PhysicsLayers::GetLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (Table().collides[static_cast<size_t>(a)] >> b) & 1u;
}

uint32_t PhysicsLayers::CollisionMask(int layer) {
    return ValidLayer(layer) ? Table().collides[static_cast<size_t>(layer)] : 0u;
}

uint32_t PhysicsLayers::matrixVersion() {
    return Table().version;
}

void PhysicsLayers::ResetToDefaults() {
    Table().Reset();
}

}  // namespace engine
