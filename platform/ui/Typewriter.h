#pragma once
// Reveals a Text character by character: after t seconds of playing,
// floor(t * charactersPerSecond) characters show (an inline picture counts
// as one character, a tag as none). Skip shows everything at once. When all
// show, onComplete runs, once per play.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Typewriter final : public Component {
    KV_COMPONENT(Typewriter)

  public:
    float charactersPerSecond = 30;  // zero or less: everything at once
    bool useUnscaledTime = false;
    bool playOnEnable = true;
    Ref<Text> text;  // not set: the Text on this object
    UiEvent<> onComplete;

    template <typename V>
    void Reflect(V& v) {
        v("charactersPerSecond", charactersPerSecond);
        v("useUnscaledTime", useUnscaledTime);
        v("playOnEnable", playOnEnable);
        v("text", text);
    }

    // Starts from no characters.
    void Play();
    // Sets the text, then starts from no characters.
    void Play(std::string newText);
    // Shows everything now.
    void Skip();
    // Nothing is left to reveal (also before the first play).
    bool IsDone() const { return !m_playing; }
    int visibleCharacters() const { return m_visible; }

    void OnEnable() override;
    void Update() override;

    Typewriter() = default;
    Typewriter(const Typewriter& o)
        : Component(o),
          charactersPerSecond(o.charactersPerSecond),
          useUnscaledTime(o.useUnscaledTime),
          playOnEnable(o.playOnEnable),
          text(o.text) {}

  private:
    Text* Target() const;
    void Finish();

    bool m_playing = false;
    double m_elapsed = 0;
    int m_visible = 0;
};

}  // namespace engine
