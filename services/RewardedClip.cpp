#include "services/RewardedClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiActions.h"

namespace kelvadi {

using namespace engine;

void RewardedClip::Awake() {
    if (UiActions* actions = UiActions::Of(*this))
        actions->Register("CloseRewardedClip", *this, [this](GameObject*) { CloseClip(); });
    // The back key leaves the clip as its close control does.
    if (auto* screen = GetComponent<Screen>()) {
        const Ref<RewardedClip> self(this);
        screen->onBack.AddListener([self] {
            if (RewardedClip* clip = self.Get()) clip->CloseClip();
        });
    }
}

void RewardedClip::Play(EventSink sink) {
    m_sink = std::move(sink);
    m_elapsed = 0;
    m_paid = false;
    m_playing = true;
    gameObject().SetActive(true);
    // On top of every screen: what it covers takes no input while it plays,
    // and the back key comes to it.
    engine().screens().Adopt(gameObject());
    Draw();
    Send(AdEventKind::Opened);
    Send(AdEventKind::Started);
}

void RewardedClip::Send(AdEventKind kind) {
    // A copy: what the event runs may start the next clip.
    if (EventSink sink = m_sink) sink(kind);
}

void RewardedClip::CloseClip() {
    if (!m_playing) return;
    gameObject().SetActive(false);  // ends it through OnDisable
}

// However the clip goes (its close control, its own end, the screens
// cleared under it), it is over: a clip seen to its end pays as it goes, so
// the reward lands on the screen the player returns to, not under the clip.
void RewardedClip::OnDisable() {
    if (!m_playing) return;
    m_playing = false;
    EventSink sink = std::move(m_sink);
    m_sink = nullptr;
    if (!sink) return;
    if (m_paid) sink(AdEventKind::Rewarded);
    sink(AdEventKind::Closed);
}

void RewardedClip::Update() {
    if (!m_playing || m_paused) return;
    m_elapsed += world().time().unscaledDeltaTime;
    if (!m_paid && m_elapsed >= duration) {
        m_paid = true;
        Draw();
        Send(AdEventKind::Ended);
        return;
    }
    if (m_paid && m_elapsed >= duration + lingerSeconds) {
        CloseClip();
        return;
    }
    Draw();
}

void RewardedClip::Draw() {
    const float t = std::min(m_elapsed, duration);
    if (Text* label = txt_countdown.Get()) {
        const int left = static_cast<int>(std::ceil(duration - t));
        label->text = m_paid ? kEarnedText : fmt::format(kCountdownFormat, std::max(left, 1));
    }
    if (UiImage* bar = progress.Get()) bar->fillAmount = duration > 0 ? t / duration : 1;
    // A ball skipping across the clip in three hops that shrink, then
    // flying back: the same frames every time, so a screenshot repeats.
    const float phase = std::fmod(t, 2.5f) / 2.5f;
    const float x = -360 + 720 * (phase < 0.8f ? phase / 0.8f : 1 - (phase - 0.8f) / 0.2f);
    const float hop = std::abs(std::sin(phase * 3.0f * 3.14159265f)) * (1 - phase) * 420;
    if (RectTransform* ball = actor.Get()) {
        ball->SetAnchoredPosition({x, -180 + hop});
        ball->transform().SetLocalRotation(-x * 0.5f);
    }
    if (RectTransform* under = shadow.Get()) {
        under->SetAnchoredPosition({x, -250});
        const float size = 150 - hop * 0.2f;
        under->SetSizeDelta({size, size * 0.3f});
    }
    if (UiImage* back = sky.Get()) {
        const float k = 0.5f + 0.5f * std::sin(t * 1.3f);
        back->color = Color{0.16f + 0.2f * k, 0.22f + 0.1f * k, 0.45f - 0.1f * k, 1};
    }
}

}  // namespace kelvadi
