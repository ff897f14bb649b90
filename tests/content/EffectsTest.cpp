// The effect components: background choice, self-disabling effects, the
// checked sound and the gift animation.
#include <gtest/gtest.h>

#include <cmath>

#include "content/AnimationGift.h"
#include "content/BGManager.h"
#include "content/CheckedSound.h"
#include "content/DisableWhenCompleteAnim.h"
#include "helpers/GameHarness.h"

namespace {

using namespace testing_helpers;
using kelvadi::BGManager;

// The cases sit on both sides of each switch for 250 levels: up to 82 gives picture 0, 83 to 166
// gives 1, 167 to 251 gives 2, and 252 wraps round to 0.
TEST(Effects, BackgroundFollowsTheThirdOfTheHighestUnlockedLevel) {
    struct Case {
        int unlocked, index;
    };
    for (const Case c : {Case{1, 0}, Case{82, 0}, Case{83, 1}, Case{166, 1}, Case{167, 2},
                         Case{251, 2}, Case{252, 0}})
        EXPECT_EQ(BGManager::BackgroundIndex(c.unlocked, 250), c.index) << c.unlocked;

    GameHarness game;
    engine::GameObject& o = game.engine().CreateGameObject("Background");
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    auto& bg = o.AddComponent<BGManager>();
    bg.spriteRender = &sprite;
    bg.bg_list = {"bg0", "bg1", "bg2"};
    // Stored before initBackground, which picks by the saved progress; 200 falls in the last
    // third, hence bg2.
    kelvadi::UtilsGame::SetLevelAllUnlocked(200);
    bg.initBackground();
    EXPECT_EQ(sprite.sprite, "bg2");
    // Goes back to the first picture although the unlocked level is still 200.
    bg.ResetBG();
    EXPECT_EQ(sprite.sprite, "bg0");
}

TEST(Effects, SelfDisablingEffectsGoBackToThePool) {
    GameHarness game;
    // A pooled star effect switches itself off once its particles are gone.
    engine::GameObject* effect = game.gm()->GetPooledObject("StarEffect");
    ASSERT_NE(effect, nullptr);
    effect->SetActive(true);
    game.RunSeconds(1);
    EXPECT_FALSE(effect->activeSelf());

    engine::GameObject& anim = game.engine().CreateGameObject("Anim");
    anim.AddComponent<kelvadi::DisableWhenCompleteAnim>();
    // Still on after 0.25 s and off after 0.35 s, which brackets the delay without depending on
    // the exact frame.
    game.RunSeconds(0.25);
    EXPECT_TRUE(anim.activeSelf());
    game.RunSeconds(0.1);
    EXPECT_FALSE(anim.activeSelf());
}

TEST(Effects, CheckedSoundIsSilentWithEffectsOff) {
    for (const bool on : {true, false}) {
        GameHarness game;
        game.sound()->setSound(on);
        // Forgets whatever played while the game started, so the count below belongs to this
        // object alone.
        game.ClearSounds();
        engine::GameObject& o = game.engine().CreateGameObject("Sound");
        // Kept inactive while its components are added and wired. Activating it at once would let
        // CheckedSound start before `audio` is set.
        o.SetActive(false);
        auto& source = o.AddComponent<engine::AudioSource>();
        source.clip = GameHarness::ClipOf(kelvadi::SoundManager::STAR);
        source.playOnAwake = false;  // CheckedSound decides
        o.AddComponent<kelvadi::CheckedSound>().audio = &source;
        o.SetActive(true);
        // Exactly one play when effects are on: a second would mean that the source had also
        // started by itself.
        EXPECT_EQ(game.PlayCount(kelvadi::SoundManager::STAR), on ? 1 : 0) << on;
    }
}

TEST(Effects, GiftBreathesInTwoSecondsOrTurnsInSix) {
    GameHarness game;
    engine::GameObject& breath = game.engine().CreateGameObject("Breath");
    breath.AddComponent<kelvadi::AnimationGift>();
    engine::GameObject& spin = game.engine().CreateGameObject("Spin");
    spin.AddComponent<kelvadi::AnimationGift>().isRotate = true;
    game.RunSeconds(1);
    // One second is half of the two-second breath, where the scale is at its smallest, 0.9; it is
    // back at 1.0 a second later.
    EXPECT_NEAR(breath.transform().localScale().x, 0.9, 0.02);
    // A full turn in six seconds is 60 degrees per second, and the minus sign makes it clockwise.
    EXPECT_NEAR(spin.transform().localRotation(), -60, 1.5);
    game.RunSeconds(1);
    EXPECT_NEAR(breath.transform().localScale().x, 1.0, 0.02);
    game.RunSeconds(4);
    // Six seconds have passed in all. The remainder maps both 0 and -360 to 0, so the check holds
    // whichever way the angle is stored.
    EXPECT_NEAR(std::remainder(spin.transform().localRotation(), 360.0f), 0, 1.5);
}

}  // namespace
