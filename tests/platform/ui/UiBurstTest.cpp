/*
 * Steps one burst through its life: it starts when its object becomes active, ends once its
 * lifetime has run out, and starts again on the next activation unless playOnEnable is off.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/UiBurst.h"

using namespace engine;
using namespace engine::testing;

TEST(UiBurst, EachActivationThrowsOneBurstThatEndsAfterItsLifetime) {
    UiTestScene s;
    GameObject& effect = s.engine.CreateGameObject("Burst", &s.root());
    effect.AddComponent<RectTransform>();
    auto& burst = effect.AddComponent<UiBurst>();
    burst.lifetime = 0.5f;
    EXPECT_TRUE(burst.isAlive()) << "plays when it becomes active";
    // With a lifetime of 0.5, the burst has to outlast 20 frames and be gone after 32.
    s.Frames(20);
    EXPECT_TRUE(burst.isAlive());
    s.Frames(12);
    EXPECT_FALSE(burst.isAlive());

    effect.SetActive(false);
    effect.SetActive(true);
    EXPECT_TRUE(burst.isAlive()) << "again on the next activation";

    burst.playOnEnable = false;
    burst.count = 0;
    effect.SetActive(false);
    effect.SetActive(true);
    EXPECT_FALSE(burst.isAlive());
    burst.Play();
    EXPECT_FALSE(burst.isAlive()) << "nothing to throw";
}
