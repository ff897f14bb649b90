/*
 * Hands UI component types to the registry passed in, one Register call per type, and keeps no
 * state of its own.
 */
#include "platform/ui/UiComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/UiImage.h"

namespace engine {

// The type travels only as a template argument, so a component added to this list also needs its
// header included above.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>();
    registry.Register<UiImage>();
    registry.Register<Text>();
    registry.Register<Typewriter>();
    registry.Register<Mask>();
    registry.Register<Button>();
    registry.Register<Slider>();
    registry.Register<Toggle>();
    registry.Register<ScrollRect>();
    registry.Register<RecyclingList>();
    registry.Register<EventSystem>();
}

}  // namespace engine
