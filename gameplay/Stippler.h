#pragma once
// Draws the dotted aiming path with pooled "DotLine" dots: records dot
// positions along segments, shows every recorded dot with sizes falling from
// Size to 0.1, and gives them all back at the next physics step (and at the
// start of each new preview).
#include <vector>

#include "platform/core/Component.h"

namespace kelvadi {

using namespace engine;

class Stippler final : public Component {
    KV_COMPONENT(Stippler)

  public:
    // Never more than this many dots on one segment, so a bad spacing cannot
    // flood the pool.
    static constexpr int kMaxDotsPerSegment = 400;

    float Size = 0.25f;
    float Delta = 0.25f;
    std::vector<Vec2> positions;
    std::vector<Ref<GameObject>> dots;

    // The drawer of the scene, found on first use.
    static Stippler* Instance(Engine& engine);

    void DrawStippler(Vec2 start, Vec2 end);
    void Render();
    GameObject* GetOneDot(float scale);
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
    static inline Ref<Stippler> instance;
};

}  // namespace kelvadi
