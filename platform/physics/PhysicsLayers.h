#pragma once
// The 32 named layers every object sits on, and which layers collide with
// which. Process-wide (main thread only), like the object table: the game
// names its layers once at start-up, before it loads any level.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;

    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed layer or an index outside 0..31.
    static std::string_view LayerToName(int layer);
    // Names (or, with an empty name, unnames) a layer. Refuses, with an
    // error in the log, an index outside 0..31 and a name another layer has.
    static bool SetLayerName(int layer, std::string_view name);
    // The bits of the named layers; an unknown name adds nothing and is
    // reported as a warning.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    // The collision matrix, symmetric, every pair colliding by default.
    // Changing it re-filters existing contacts at the next physics step.
    static void SetLayerCollision(int a, int b, bool collides);
    static bool GetLayerCollision(int a, int b);
    // The layers that layer collides with, as bits; 0 for a bad index.
    static uint32_t CollisionMask(int layer);

    // Bumped by every change of the matrix, so worlds notice it cheaply.
    static uint32_t matrixVersion();

    // Built-in names ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
    // "Water" 4, "UI" 5) and a matrix where everything collides.
    static void ResetToDefaults();
};

}  // namespace engine
