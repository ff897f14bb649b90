// The slingshot: where a touch may start aiming, the one-unit stretch, the
// launch speed, the refused release, and the hint and skip presentations.
#include <gtest/gtest.h>

#include <cmath>

#include "art/SpriteLibrary.h"
#include "data/DataHint.h"
#include "helpers/GameHarness.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace testing_helpers;
using namespace kelvadi;

namespace {

constexpr float kFastSpeed = 20;  // the fast test level's slingshot
constexpr float kHintAngle = 15;  // degrees, counter-clockwise from +y
constexpr float kTestSpeed = 14;  // the test levels' slingshot

Vec2 Velocity(const BallController& ball) {
    return ball.m_rigidbody2D->velocity();
}
Vec2 Pouch(const GameHarness& game) {
    return game.sling()->transform().position().XY();
}
Vec2 Up(float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return {-std::sin(r), std::cos(r)};
}

// Three balls, no target and a fast slingshot, played as level 5.
HarnessOptions FastThreeBalls() {
    return {.playLevel = 5, .levelJson = LevelJson({.numberBall = 3, .speed = kFastSpeed})};
}

// A level of three balls; given a target, no shot ends it before the third.
HarnessOptions ThreeBallsAndATarget() {
    return {.playLevel = 7, .levelJson = LevelJson({.numberBall = 3})};
}

// A two-ball test level played as level 3, whose hint record the test
// then sets.
HarnessOptions TwoBallsAsLevel3() {
    return {.playLevel = 3, .levelJson = LevelJson({.numberBall = 2})};
}
HintLevel& SetHint(GameHarness& game, float angle, float timeStart) {
    HintLevel& hint = game.root()->dataHint.hintEmpties.at(2);
    hint.ZRotote = {angle};
    hint.timeStart = timeStart;
    return hint;
}

}  // namespace

TEST(Slingshot, APressOnAUiControlNeverStartsAiming) {
    GameHarness game(FastThreeBalls());
    engine::Transform* replay = game.home()->bottomPlay->transform().Find("btn_replay");
    ASSERT_NE(replay, nullptr);
    const Vec2 onButton = GameHarness::ScreenOf(*replay->GetComponent<engine::RectTransform>());

    game.PressScreen(onButton);
    EXPECT_FALSE(game.sling()->clickedOn);
    EXPECT_FALSE(game.sling()->isLockDownTouch);
    EXPECT_FALSE(game.gm()->objMouseClick->activeSelf()) << "no touch marker";
    game.ReleaseScreen(onButton);  // the button's click: the level restarts
    game.RunFrames(1);
    EXPECT_EQ(game.gm()->numberBall_Current, 0);
    EXPECT_EQ(game.PlayCount(SoundManager::SHOT), 0);
    ASSERT_NE(game.loadedBall(), nullptr);

    // The same press on the playfield aims.
    game.PressAt(game.Rest() + Vec2{1, 1});
    EXPECT_TRUE(game.sling()->clickedOn);
    EXPECT_TRUE(game.gm()->objMouseClick->activeSelf());
}

TEST(Slingshot, AFastDragIsAimedFromWhereTheFingerWentDown) {
    // Level 1 in a 540x960 window: the finger goes down at (270, 500) and is
    // pulled down 100 pixels before the frame begins. Shooting backwards
    // would lose the level; away from the pull, the ball takes the three
    // stars and breaks the block.
    using engine::PointerEvent;
    using K = PointerEvent::Kind;
    struct Case {
        const char* name;
        std::vector<std::vector<PointerEvent>> frames;
    };
    const Case cases[] = {
        {"press, move and release in one frame",
         {{{K::Down, {270, 500}}, {K::Move, {270, 600}}, {K::Up, {270, 600}}}}},
        {"pulled down with the press, back up and released in the next frame",
         {{{K::Down, {270, 500}}, {K::Move, {270, 600}}},
          {{K::Move, {270, 500}}, {K::Up, {270, 500}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game({.playLevel = 1});
        game.RunSeconds(0.5);  // past the drag lesson's hold on the touches
        BallController& ball = *game.loadedBall();
        for (const auto& frame : c.frames) {
            for (const PointerEvent& e : frame) {
                engine::Input& input = game.engine().input();
                if (e.kind == K::Down) input.OnPointerDown(e.position);
                if (e.kind == K::Move) input.OnPointerMove(e.position);
                if (e.kind == K::Up) input.OnPointerUp(e.position);
            }
            game.RunFrames(1);
        }
        EXPECT_EQ(game.gm()->numberBall_Current, 1);
        EXPECT_NEAR(Velocity(ball).x, 0, 1e-3f);
        EXPECT_GT(Velocity(ball).y, 0) << "the ball flies up, away from the pull";
        EXPECT_TRUE(game.RunUntil([&] { return game.gm()->myStateGame == StateGame::Win; }, 600));
        EXPECT_EQ(game.gm()->numberStar_Current, 3);
    }

    // A press on a control that slides onto the playfield within the frame
    // is still the control's.
    GameHarness game(FastThreeBalls());
    engine::Transform* replay = game.home()->bottomPlay->transform().Find("btn_replay");
    ASSERT_NE(replay, nullptr);
    game.engine().input().OnPointerDown(
        GameHarness::ScreenOf(*replay->GetComponent<engine::RectTransform>()));
    game.engine().input().OnPointerMove(game.WorldToScreen(game.Rest() + Vec2{0, -1}));
    game.RunFrames(1);
    EXPECT_FALSE(game.sling()->clickedOn);
    EXPECT_FALSE(game.sling()->isLockDownTouch);
}

TEST(Slingshot, ASecondPressWhileHeldOrAPressWithNoBallLoadedStartsNothing) {
    GameHarness game(ThreeBallsAndATarget());
    LevelInfor::SetNumberObject(1);
    const Vec2 start = game.Rest() + Vec2{0.5f, 0.5f};
    game.PressAt(start);
    game.MoveTo(start + Vec2{0, -2});
    game.PressAt(start + Vec2{3, 3});  // a second press event while held
    EXPECT_NEAR(game.sling()->startPosDrag.x, start.x, 1e-4f);
    EXPECT_NEAR(game.sling()->startPosDrag.y, start.y, 1e-4f);
    EXPECT_NEAR(game.gm()->objMouseClick->transform().position().x, start.x, 1e-4f);
    game.ReleaseAt(start + Vec2{3, 3});
    EXPECT_EQ(game.gm()->numberBall_Current, 1) << "one touch, one shot";

    // The ball flies: no ball is loaded until it ends.
    ASSERT_EQ(game.loadedBall(), nullptr);
    game.PressAt(game.Rest());
    EXPECT_FALSE(game.sling()->clickedOn);
    EXPECT_FALSE(game.gm()->objMouseClick->activeSelf());
    game.MoveTo(game.Rest() + Vec2{0, -2});
    game.ReleaseAt(game.Rest() + Vec2{0, -2});
    EXPECT_EQ(game.gm()->numberBall_Current, 1);
    EXPECT_EQ(game.PlayCount(SoundManager::SHOT), 1);
}

TEST(Slingshot, ThePouchStretchesAtMostOneUnitAndTheLaunchSpeedFollowsThePull) {
    struct Case {
        Vec2 drag;          // from the press point
        Vec2 pouchOffset;   // from the rest point
        float launchSpeed;  // clamp(pull, 0.3, 5) x speed
        float snapBack;     // (1 / power) x 0.05 s
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{-3, 0}, {-1, 0}, 1 * kFastSpeed, 0.05f},
        {{2, -2}, {h, -h}, 1 * kFastSpeed, 0.05f},
        {{-0.3f, 0.4f}, {-0.3f, 0.4f}, 0.5f * kFastSpeed, 0.1f},
        {{0, -0.1f}, {0, -0.1f}, 0.3f * kFastSpeed, 0.05f / 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << "," << c.drag.y);
        GameHarness game(FastThreeBalls());
        const Vec2 rest = game.Rest();
        const Vec2 press = rest + Vec2{0.7f, 0.2f};  // the finger need not touch the ball
        BallController& ball = *game.loadedBall();
        game.PressAt(press);
        for (int i = 1; i <= 4; ++i) game.MoveTo(press + c.drag * (i / 4.0f));
        game.RunFrames(1);
        const Vec2 pouch = Pouch(game);
        EXPECT_NEAR(pouch.x, rest.x + c.pouchOffset.x, 1e-4f);
        EXPECT_NEAR(pouch.y, rest.y + c.pouchOffset.y, 1e-4f);
        EXPECT_NEAR(ball.transform().position().x, pouch.x, 1e-5f) << "the ball sits in the pouch";
        EXPECT_NEAR(ball.transform().position().y, pouch.y, 1e-5f);
        const Vec2 up = game.sling()->Holder()->up();
        const Vec2 away = -c.drag.Normalized();
        EXPECT_NEAR(up.x, away.x, 1e-4f) << "the holder turns away from the drag";
        EXPECT_NEAR(up.y, away.y, 1e-4f);

        game.ReleaseAt(press + c.drag);
        const Vec2 v = Velocity(ball);
        const Vec2 expected = -c.pouchOffset.Normalized() * c.launchSpeed;
        EXPECT_NEAR(v.x, expected.x, 1e-3f);
        EXPECT_NEAR(v.y, expected.y, 1e-3f);
        EXPECT_NEAR(ball.speed, c.launchSpeed, 1e-4f);
        EXPECT_EQ(game.PlayCount(SoundManager::SHOT), 1);
        EXPECT_EQ(game.HudZuna(), "01/03");

        // The pouch snaps back onto the aim point, then the rig hides.
        engine::GameObject& rig = game.sling()->parrentTrn->gameObject();
        if (c.snapBack > 0.1f) {
            game.RunSeconds(0.1);
            EXPECT_TRUE(rig.activeSelf()) << "still snapping back";
        }
        game.RunSeconds(c.snapBack + 2.0 / 60);
        EXPECT_FALSE(rig.activeSelf());
        const Vec2 aim = game.sling()->catapultCenter->transform().position().XY();
        EXPECT_NEAR(Pouch(game).x, aim.x, 1e-4f);
        EXPECT_NEAR(Pouch(game).y, aim.y, 1e-4f);
    }
}

// The bands are tied at the fork tips of the slingshot's picture (a shipped
// level's rig; level 3 has no lesson over the field): at rest they run
// across to the pouch, never up above the fork, and pulled they stretch from
// the tips down to the pouch.
TEST(Slingshot, TheBandsRunFromTheForkTipsOfThePictureToThePouch) {
    GameHarness game({.playLevel = 3});
    ProjectileDragging& sling = *game.sling();
    const auto* picture = sling.parrentTrn->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->sprite, "slingshot");
    const Vec2 rest = game.Rest();
    const engine::PixelPoint design = SpriteLibrary::kSlingshotDesign;
    const auto tip = [&](engine::PixelPoint point) {
        // The picture's pivot is midway between the tips.
        return rest +
               Vec2{(point.x - design.x / 2) * picture->size.x / design.x,
                    -(point.y - SpriteLibrary::kSlingshotLeftTip.y) * picture->size.y / design.y};
    };
    const Vec2 tips[2] = {tip(SpriteLibrary::kSlingshotLeftTip),
                          tip(SpriteLibrary::kSlingshotRightTip)};
    engine::LineRenderer* bands[2] = {sling.catapultLineFront.Get(), sling.catapultLineBack.Get()};
    const auto expectBands = [&](const char* when, Vec2 pouch) {
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << when << ", band " << i);
            ASSERT_NE(bands[i], nullptr);
            ASSERT_EQ(bands[i]->positionCount(), 2);
            const Vec2 start = bands[i]->GetPosition(0).XY();
            const Vec2 end = bands[i]->GetPosition(1).XY();
            EXPECT_NEAR(start.x, tips[i].x, 1e-3f);
            EXPECT_NEAR(start.y, tips[i].y, 1e-3f);
            EXPECT_NEAR(end.y, pouch.y, 1e-3f);
            EXPECT_LT(std::abs(end.x - pouch.x), std::abs(tips[i].x - pouch.x))
                << "toward the pouch";
        }
    };
    game.RunFrames(1);
    expectBands("at rest", rest);
    game.PressAt(rest);
    game.MoveTo(rest + Vec2{0, -2});
    game.RunFrames(1);
    expectBands("pulled", rest + Vec2{0, -1});
}

TEST(Slingshot, AReleaseWithoutAPullRefusesTheShotAndKeepsTheBall) {
    GameHarness game(FastThreeBalls());
    BallController* ball = game.loadedBall();
    for (const Vec2 at : {game.Rest(), game.Rest() + Vec2{1.5f, 2}}) {
        game.PressAt(at);
        game.RunFrames(3);
        game.ReleaseAt(at);
        EXPECT_EQ(game.loadedBall(), ball);
        EXPECT_TRUE(game.sling()->isBallCanSpawn);
        EXPECT_EQ(game.gm()->numberBall_Current, 0);
        EXPECT_EQ(game.HudZuna(), "00/03");
        EXPECT_EQ(game.PlayCount(SoundManager::SHOT), 0);
        EXPECT_FLOAT_EQ(Velocity(*ball).Magnitude(), 0);
        EXPECT_FALSE(game.sling()->clickedOn);
    }
    game.ShootToward({0, 1});
    EXPECT_EQ(game.HudZuna(), "01/03") << "the kept ball is shot on the next try";
    EXPECT_NEAR(Velocity(*ball).y, kFastSpeed, 1e-3f);
}

TEST(Slingshot, TheTimeToTheFirstReleaseIsLoggedOnce) {
    GameHarness game(ThreeBallsAndATarget());
    LevelInfor::SetNumberObject(1);
    game.RunSeconds(0.5);
    engine::Log::SetDebugEnabled(true);  // a developer's line, not a player's
    testing::internal::CaptureStderr();
    game.ShootToward({0, -1});
    const float firstRelease = game.sling()->timeStartLevel;
    ASSERT_TRUE(game.RunUntil([&] { return game.loadedBall() != nullptr; }, 60));
    game.ShootToward({0, -1});
    game.RunSeconds(0.5);
    const std::string log = testing::internal::GetCapturedStderr();
    engine::Log::SetDebugEnabled(false);

    size_t count = 0;
    for (size_t at = log.find("TIME SAVE:"); at != std::string::npos;
         at = log.find("TIME SAVE:", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << log;
    EXPECT_TRUE(game.sling()->fisrtShoot);
    EXPECT_GT(firstRelease, 0.5f);
    EXPECT_FLOAT_EQ(game.sling()->timeStartLevel, firstRelease)
        << "the clock stops at the first release";
    EXPECT_EQ(game.gm()->numberBall_Current, 2);
}

TEST(Slingshot, ASkipPullsForItsTimeIgnoringTheFingerAndFiresAtTheHintAngle) {
    for (const float timeStart : {0.0f, 1.2f}) {
        SCOPED_TRACE(timeStart);
        const double pull = timeStart > 0 ? timeStart : 0.5;
        GameHarness game(TwoBallsAsLevel3());
        SetHint(game, kHintAngle, timeStart);
        game.gm()->Skip();

        const auto& time = game.engine().time();
        ASSERT_TRUE(game.RunUntil([&] { return game.hasLevel() && game.sling()->lockDraging; }, 5));
        const double pullStarted = time.time;
        EXPECT_NEAR(game.sling()->Holder()->rotation(), kHintAngle, 1e-4f);
        EXPECT_TRUE(game.gm()->objOverLayCanvas->activeSelf());
        BallController& ball = *game.loadedBall();

        // The finger wanders (a hover, then a press) while the pouch pulls.
        const Vec2 rest = game.Rest();
        game.MoveTo(rest + Vec2{2, 2});
        game.PressAt(rest + Vec2{-1, 2});
        game.MoveTo(rest + Vec2{3, -1});
        EXPECT_FALSE(game.sling()->isLockDownTouch) << "the skip's overlay takes the touch";
        ASSERT_TRUE(game.RunUntil([&] { return game.sling()->isUsingSkip; }, 200));
        EXPECT_EQ(game.gm()->numberBall_Current, 0) << "the pull has ended, the shot is due";
        // The pull's first frame is the one that started it.
        EXPECT_GE(time.time - pullStarted, pull - 1.0 / 60 - 1e-6);
        EXPECT_LE(time.time - pullStarted, pull + 1.5 / 60);
        const Vec2 target = rest - Up(kHintAngle);
        EXPECT_NEAR(Pouch(game).x, target.x, 1e-4f) << "pulled one unit against the aim";
        EXPECT_NEAR(Pouch(game).y, target.y, 1e-4f);

        game.RunFrames(1);
        EXPECT_EQ(game.gm()->numberBall_Current, 1) << "fired at the first frame after the pull";
        const Vec2 v = Velocity(ball);
        const Vec2 expected = Up(kHintAngle) * kTestSpeed;
        EXPECT_NEAR(v.x, expected.x, 1e-3f);
        EXPECT_NEAR(v.y, expected.y, 1e-3f);
        EXPECT_FALSE(game.gm()->isUseSkip);
        game.ReleaseAt(rest + Vec2{3, -1});
        EXPECT_EQ(game.gm()->numberBall_Current, 1);
    }
}

TEST(Slingshot, AHintTurnsTheSlingshotAndMarksTheAimUntilTheRelease) {
    GameHarness game(TwoBallsAsLevel3());
    SetHint(game, kHintAngle, 0);
    GameManager& gm = *game.gm();
    gm.Hint();
    game.RunFrames(2);
    ProjectileDragging& sling = *game.sling();
    EXPECT_FALSE(gm.isUseHint);
    EXPECT_NEAR(sling.Holder()->rotation(), kHintAngle, 1e-4f);
    ASSERT_TRUE(gm.objHint->activeSelf());
    const Vec2 spot = sling.m_spring->position().XY();
    EXPECT_NEAR(gm.objHint->transform().position().x, spot.x, 1e-5f);
    EXPECT_NEAR(gm.objHint->transform().position().y, spot.y, 1e-5f);
    EXPECT_NEAR(gm.objHint->transform().rotation(), kHintAngle, 1e-4f);
    EXPECT_NEAR(game.loadedBall()->transform().position().y, spot.y, 1e-5f);
    EXPECT_FALSE(sling.lockDraging) << "a hint does not shoot by itself";
    EXPECT_EQ(gm.numberBall_Current, 0);

    game.ShootToward(Up(kHintAngle));
    EXPECT_FALSE(gm.objHint->activeSelf());
    EXPECT_EQ(gm.numberBall_Current, 1);
}

TEST(Slingshot, AHintOrReplayMidFlightLeavesNoStrayBall) {
    const std::pair<const char*, void (*)(GameManager&)> reloads[] = {
        {"hint", [](GameManager& gm) { gm.Hint(); }},
        {"replay", [](GameManager& gm) { gm.ReplayGame(); }},
    };
    for (const auto& [name, reload] : reloads) {
        SCOPED_TRACE(name);
        GameHarness game(TwoBallsAsLevel3());
        game.ShootToward({0, 1});
        game.RunSeconds(0.2);
        ASSERT_EQ(game.ActiveBalls(), 1);
        ASSERT_EQ(game.loadedBall(), nullptr) << "the ball is in flight";

        reload(*game.gm());
        game.RunFrames(2);
        EXPECT_EQ(game.ActiveBalls(), 1) << "only the new level's ball is out";
        ASSERT_NE(game.loadedBall(), nullptr);
        EXPECT_FLOAT_EQ(Velocity(*game.loadedBall()).Magnitude(), 0);

        // With a target left, the next ball loads only when no other is in
        // play: a stray ball would lock the level.
        LevelInfor::SetNumberObject(1);
        game.ShootToward({0, -1});
        ASSERT_TRUE(game.RunUntil([&] { return game.loadedBall() != nullptr; }, 60))
            << "the level is locked";
        EXPECT_EQ(game.HudZuna(), "01/02");
        game.ShootToward({0, -1});
        ASSERT_TRUE(game.RunUntil([&] { return game.gm()->myStateGame != StateGame::Start; }, 60));
        EXPECT_EQ(game.gm()->myStateGame, StateGame::Lose);
    }
}

TEST(Slingshot, TheSkipOverlayGoesWhenTheNextBallIsLoaded) {
    // Two balls and one target the skip's shot misses: the player must be
    // able to shoot the second ball by hand.
    testing_helpers::LevelSpec desc;
    desc.numberBall = 2;
    desc.objects = {{{"name", "Far target"},
                     {"tag", "Item"},
                     {"layer", "Item"},
                     {"position", {3.6, 5.5}},
                     {"components",
                      {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                       {{"type", "BoxCollider2D"}, {"size", {0.4, 0.4}}},
                       {{"type", "ItemController"}, {"m_Type_Object", "BLOCK_DESTROY"}},
                       {{"type", "ItemBoxController"}}}}}};
    testing_helpers::HarnessOptions options;
    options.playLevel = 3;  // its hint (straight up) misses the target
    options.levelJson = testing_helpers::LevelJson(desc);
    testing_helpers::GameHarness game(options);
    kelvadi::GameManager& gm = *game.gm();
    gm.isUseSkip = true;
    game.home()->ReloadLevel();
    game.RunFrames(2);
    ASSERT_TRUE(gm.objOverLayCanvas);
    EXPECT_TRUE(gm.objOverLayCanvas->activeSelf()) << "shown while the skip plays";
    game.RunUntil(
        [&] {
            return gm.numberBall_Current == 1 && game.hasLevel() && game.sling()->isBallCanSpawn;
        },
        900);
    EXPECT_FALSE(gm.objOverLayCanvas->activeSelf()) << "gone once the second ball is loaded";
}
