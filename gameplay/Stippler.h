#pragma once
// Draws the dotted aiming path with pooled "DotLine" dots: records dot
// positions along segments, shows every recorded dot with sizes falling from
// Size to 0.1, and gives them all back at the next physics step (and at the
// start of each new preview).
#include <vector>

#include "platform/core/Component.h"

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
    void DestroyAllDots();
    // Gives back the dots and forgets the positions.
    void Clear();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    template <typename V>
    void Reflect(V& v) {
        v("Size", Size);
        v("Delta", Delta);
    }

  private:
    static inline engine::Ref<Stippler> instance;
};

}  // namespace kelvadi
