/*
 * Plays particle bursts in the offscreen world and checks them through their particle count, their
 * positions and the drawn pixels. The helper builds a burst that emits as it is activated, and
 * stepping frames then ages and moves the particles.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderTestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

using ParticleBurstRendering = WorldFixture;

ParticleBurst& MakeBurst(Engine& engine, Vec2 at) {
    GameObject& o = engine.CreateGameObject("burst");
    o.SetActive(false);  // so that the fields are set before OnEnable plays it
    o.transform().SetPosition(at);
    auto& b = o.AddComponent<ParticleBurst>();
    b.count = 20;
    b.lifetime = 0.5f;
    b.startColor = Color(0, 1, 0);
    b.endColor = Color(0, 1, 0);
    b.startSize = b.endSize = 0.3f;
    o.SetActive(true);
    return b;
}

TEST_F(ParticleBurstRendering, PlayOnEnableEmitsDrawsAndDiesAfterItsLifetime) {
    auto& b = MakeBurst(engine, {1, 1});
    EXPECT_TRUE(b.isAlive());
    EXPECT_EQ(b.particleCount(), 20);
    const Frame f = Step();
    EXPECT_GT(f.At(Px(1), Py(1)).g, 200) << "all particles still near where they started";
    // With the step above, 41 frames of 1/60 s make about 0.68 s, past the 0.5 s lifetime.
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_FALSE(b.isAlive());
    EXPECT_TRUE(Near(Step().At(Px(1), Py(1)), ToRgb(kBackground)));
}

TEST_F(ParticleBurstRendering, ASeededBurstRepeatsExactlyAndGravityPullsItDown) {
    const auto run = [&](float gravity) {
        // Reseeding before the burst is made gives each run the same random directions and speeds.
        Random::InitState(77);
        auto& b = MakeBurst(engine, {0, 0});
        b.gravity = gravity;
        // 20 frames are a third of a second, so no particle has died yet. Gravity 10 pulls by
        // about 10 / 9 / 2 = 0.56 in that time, well over the 0.3 asked for below.
        for (int i = 0; i < 20; ++i) Step();
        std::vector<Vec2> positions;
        for (int i = 0; i < b.particleCount(); ++i) positions.push_back(b.GetParticlePosition(i));
        engine.DestroyImmediate(b.gameObject());
        return positions;
    };
    const auto first = run(0), second = run(0), heavy = run(10);
    ASSERT_EQ(first.size(), 20u);
    ASSERT_EQ(second.size(), first.size());
    ASSERT_EQ(heavy.size(), first.size());
    float spread = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        spread += first[i].Magnitude();
        // Same directions and speeds, pulled down by about g t^2 / 2.
        EXPECT_LT(heavy[i].y, first[i].y - 0.3f);
        EXPECT_FLOAT_EQ(heavy[i].x, first[i].x);
    }
    EXPECT_GT(spread / 20, 0.3f) << "particles fly out";
}

TEST_F(ParticleBurstRendering, PlayAddsABurstAndDisablingClearsThem) {
    auto& b = MakeBurst(engine, {0, 0});
    b.Play();
    // 20 from being enabled and 20 more from Play.
    EXPECT_EQ(b.particleCount(), 40);
    b.SetEnabled(false);
    EXPECT_FALSE(b.isAlive());
    // Without this, enabling would emit a new burst and hide whether the old particles were
    // cleared.
    b.playOnEnable = false;
    b.SetEnabled(true);
    EXPECT_FALSE(b.isAlive());
}

}  // namespace
