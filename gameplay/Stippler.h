#pragma once
// Draws the dotted aiming path with pooled "DotLine" dots: records dot
// positions along segments, shows every recorded dot with sizes falling from
// Size to 0.1, and gives them all back at the next physics step (and at the
// start of each new preview).
//
// While the player aims, every frame clears the path and draws it again,
// mostly with as many dots as before. So a clear keeps its dots on as spares
// that the next drawing takes over in place (moved, rescaled, retinted)
// instead of switching them off and taking other dots from the pool; the
// spares that no drawing took go back to the pool in LateUpdate, before the
// frame is drawn. Between frames the dots shown are exactly `dots`.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kelvadi {

class Stippler final : public engine::Component {
    KV_COMPONENT(Stippler)

  public:
    // Never more than this many dots on one segment, so a bad spacing cannot
    // flood the pool.
    static constexpr int kMaxDotsPerSegment = 400;

    float Size = 0.25f;
    float Delta = 0.25f;
    std::vector<engine::Vec2> positions;
    std::vector<engine::Ref<engine::GameObject>> dots;

    // The drawer of the scene, found on first use.
    static Stippler* Instance(engine::Engine& engine);

    void DrawStippler(engine::Vec2 start, engine::Vec2 end);
    void Render();
    engine::GameObject* GetOneDot(float scale);
    // Gives back every dot, spares too.
    void DestroyAllDots();
    // Forgets the positions; the dots become spares for the next drawing.
    void Clear();

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <typename V>
    void Reflect(V& v) {
        v("Size", Size);
        v("Delta", Delta);
    }

  private:
    // A spare dot still on, else one from the pool, tinted and scaled.
    engine::GameObject* TakeDot(float scale, engine::Color colour);
    void Dress(engine::GameObject& dot, float scale, engine::Color colour) const;
    // The selected skin's colour at half opacity.
    engine::Color DotColour() const;
    // Gives back the spares that no drawing took.
    void ReleaseSpares();

    static inline engine::Ref<Stippler> instance;
    // Dots of an earlier drawing, still on: [m_spareTaken, end) are free.
    std::vector<engine::Ref<engine::GameObject>> m_spares;
    size_t m_spareTaken = 0;
};

}  // namespace kelvadi
