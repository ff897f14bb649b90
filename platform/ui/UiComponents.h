#pragma once
// Registers the UI's components for data files (RectTransform and
// CanvasGroup are registered with the engine's own).
namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
