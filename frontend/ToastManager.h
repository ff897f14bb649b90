#pragma once
// One short message that types itself out and goes away after a given time.
// A second message while one shows replaces it: it is typed again from the
// start and shown for its own time, counted from the second call.
//
// The component sits on the toast's own object; showToast activates it.
// txt_messenge is typed by the Typewriter on its object (one is added when
// the label has none).
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace kelvadi {

class ToastManager final : public engine::Component {
    KV_COMPONENT(ToastManager)

  public:
    // 0.0001 s per character: the message is out within a frame or two.
    static constexpr float kCharactersPerSecond = 10000;

    engine::Ref<engine::Text> txt_messenge;

    template <typename V>
    void Reflect(V& v) {
        v("txt_messenge", txt_messenge);
    }

    // Shows `mess` for `time` seconds of game time.
    void showToast(const std::string& mess, float time);

    // Whether a hide timer runs (a toast is up).
    bool isShowing() const { return static_cast<bool>(m_timer.hide); }

    void OnDisable() override;

  private:
    engine::Routine HideAfter(float time);

    struct Timer {
        engine::RoutineHandle hide;
    };
    engine::RuntimeState<Timer> m_timer;
};

}  // namespace kelvadi
