#pragma once
// Fills the lose screen each time it opens: offers one help button (a hint,
// a skip, or the other hint button when the player has neither), holds the
// main buttons back for one second of normal-speed game time while a text
// shows, and logs the loss.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/RuntimeState.h"
#include "platform/ui/Text.h"

namespace kelvadi {

class LoseSceneManager final : public engine::Component {
    KV_COMPONENT(LoseSceneManager)

  public:
    engine::Ref<engine::Text> txtNumber_Count_Down;
    engine::Ref<engine::GameObject> buttonAfter;
    engine::Ref<engine::GameObject> btn_skip;
    std::vector<engine::Ref<engine::GameObject>> btn_hint;  // [0] hint, [1] the other hint button

    template <typename V>
    void Reflect(V& v) {
        v("txtNumber_Count_Down", txtNumber_Count_Down);
        v("buttonAfter", buttonAfter);
        v("btn_skip", btn_skip);
        v("btn_hint", btn_hint);
    }

    // The buttons wait this long (scaled game time, at normal speed).
    static constexpr float kHoldSeconds = 1;

    // Stops the running delay, if any, and starts it anew.
    void TimeCountDown();
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine HoldButtonsBack();

    struct Delay {
        engine::RoutineHandle routine;
    };
    engine::RuntimeState<Delay> m_delay;
};

}  // namespace kelvadi
