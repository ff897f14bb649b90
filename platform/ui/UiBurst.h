#pragma once
// A burst of pictures thrown out of a UI element's pivot, for effects over
// screens (a star popping in): each time the element becomes active (or on
// Play), `count` particles fly out at evenly spread angles, slowing down,
// shrinking from startSize to endSize and fading out over `lifetime`
// seconds of scaled time. Sizes and speeds are canvas units. The spread is
// fixed, not random, so the effect never draws from the game's random
// numbers and a screenshot of it repeats.
#include <string>
#include <vector>

#include "platform/core/RuntimeState.h"
#include "platform/ui/Graphic.h"

namespace engine {

class UiBurst final : public Graphic {
    KV_COMPONENT(UiBurst)

  public:
    std::string sprite;  // empty: flat squares
    int count = 14;
    float speed = 520;  // canvas units per second at the start
    float lifetime = 0.7f;
    float startSize = 90;
    float endSize = 20;
    bool playOnEnable = true;

    template <typename V>
    void Reflect(V& v) {
        ReflectGraphic(v);
        v("sprite", sprite);
        v("count", count);
        v("speed", speed);
        v("lifetime", lifetime);
        v("startSize", startSize);
        v("endSize", endSize);
        v("playOnEnable", playOnEnable);
    }

    // Starts a new burst; the particles of an earlier one are dropped.
    void Play();
    bool isAlive() const { return m_burst.playing; }

    void OnEnable() override;
    // A hidden burst is over: shown again, it does not go on where it was.
    void OnDisable() override;
    void Update() override;
    void Draw(UiDrawContext& context, const UiNode& node) override;

  private:
    struct Burst {
        bool playing = false;
        float age = 0;
    };
    RuntimeState<Burst> m_burst;
};

}  // namespace engine
