#pragma once
namespace engine {
class ComponentRegistry;
}

namespace kelvadi {

// The engine's components and the game's own, for level and prefab files.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace kelvadi
