#pragma once
// The desktop's rewarded video: a short clip drawn in the game itself, over
// every screen. A ball loops across a shifting sky while a countdown runs;
// at the end it says the reward is earned and lingers a moment, then goes
// and pays out (closing it during that moment pays too). Closed before the
// end it pays nothing and reports only that it closed, as a real network's
// player does. The clip counts
// real time (a video plays on in the game's slow motion) and stands still
// while the application is paused.
#include <functional>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace kelvadi {

class RewardedClip final : public engine::Component {
    KV_COMPONENT(RewardedClip)

  public:
    float duration = 5;          // seconds until the reward
    float lingerSeconds = 1.2f;  // the "reward earned" frame before it closes
    engine::Ref<engine::Text> txt_countdown;
    engine::Ref<engine::UiImage> progress;  // filled left to right over the clip
    engine::Ref<engine::UiImage> sky;       // tinted as the clip runs
    engine::Ref<engine::RectTransform> actor;
    engine::Ref<engine::RectTransform> shadow;

    template <typename V>
    void Reflect(V& v) {
        v("duration", duration);
        v("lingerSeconds", lingerSeconds);
        v("txt_countdown", txt_countdown);
        v("progress", progress);
        v("sky", sky);
        v("actor", actor);
        v("shadow", shadow);
    }

    using EventSink = std::function<void(engine::AdEventKind)>;
    // Shows the clip from its start; its events go to `sink`.
    void Play(EventSink sink);
    bool playing() const { return m_playing; }
    void SetPaused(bool paused) { m_paused = paused; }
    // The close control: ends the clip; it pays only when seen to its end.
    void CloseClip();
    // Seconds shown so far.
    float elapsed() const { return m_elapsed; }

    static constexpr const char* kCountdownFormat = "Reward in {}";
    static constexpr const char* kEarnedText = "Reward earned!";

    void Awake() override;
    void Update() override;
    // However it is hidden, the clip is over (see the .cpp).
    void OnDisable() override;

  private:
    void Draw();
    void Send(engine::AdEventKind kind);

    EventSink m_sink;
    float m_elapsed = 0;
    bool m_playing = false;
    bool m_paid = false;
    bool m_paused = false;
};

}  // namespace kelvadi
