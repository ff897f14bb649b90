#pragma once
// Registers the engine's components for data files: camera, renderers, UI,
// audio and physics (Transform is implicit on every object). It sits above
// every engine folder because it names a component of each; the game adds
// its own components to the same registry at start-up.
namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
