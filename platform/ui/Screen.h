#pragma once
// Marks the root object of a screen or dialog that the screen stack shows.
// While the screen is on top of the stack the back key (Escape, a phone's
// back key, a controller's B) is delivered to its onBack, at most once a
// frame, in the frame's input step; a screen below the top hears nothing.
#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Screen final : public Component {
    KV_COMPONENT(Screen)

  public:
    UiEvent<> onBack;

    template <typename V>
    void Reflect(V&) {}
};

}  // namespace engine
