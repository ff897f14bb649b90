/*
 * Adds up playing time in Update and turns it into maxVisibleCharacters on the target Text. Play
 * starts from zero; Finish, reached through Skip or from Update, lifts the limit and runs
 * onComplete. While there is no target, Update returns early and the time stands still.
 */
#include "platform/ui/Typewriter.h"

#include <cmath>

#include "platform/core/ObjectWorld.h"

namespace engine {

Text* Typewriter::Target() const {
    if (Text* t = text.Get()) return t;
    return GetComponent<Text>();
}

void Typewriter::Play() {
    m_playing = true;
    m_elapsed = 0;
    m_visible = 0;
    if (Text* t = Target()) t->maxVisibleCharacters = 0;
}

void Typewriter::Play(std::string newText) {
    if (Text* t = Target()) t->text = std::move(newText);
    Play();
}

void Typewriter::Skip() {
    if (m_playing) Finish();
}

void Typewriter::Finish() {
    m_playing = false;
    Text* t = Target();
    m_visible = t ? t->characterCount() : 0;
    if (t) t->maxVisibleCharacters = -1;
    // Runs last, with m_playing already false, so a listener can call Play and the new run is
    // kept.
    onComplete.Invoke();
}

void Typewriter::OnEnable() {
    if (playOnEnable) Play();
}

void Typewriter::Update() {
    if (!m_playing) return;
    Text* t = Target();
    if (!t) return;
    const Time& time = world().time();
    m_elapsed += useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    // Counted afresh, so text replaced while playing is followed; an empty text finishes here on
    // the first update.
    const int total = t->characterCount();
    if (charactersPerSecond <= 0) return Finish();
    // A hair of slack so that whole multiples of the frame time land on
    // whole characters despite float rounding.
    const double shown = std::floor(m_elapsed * charactersPerSecond + 1e-4);
    m_visible = static_cast<int>(std::min<double>(total, shown));
    if (m_visible >= total) return Finish();
    t->maxVisibleCharacters = m_visible;
}

}  // namespace engine
