// The ball: dressed from the skin catalogue at each activation, straight
// flight at its launch speed, the mirror bounce off "Item" with its notes,
// and its end in "Ground". The walls the ball meets here are built in the
// test, far from the level, so nothing else is in the way.
#include <gtest/gtest.h>

#include <cmath>

#include "helpers/GameHarness.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

using namespace testing_helpers;
using namespace kelvadi;

namespace {

constexpr Vec2 kFar{100, 100};  // the test's own corner of the world
constexpr float kBallRadius = 0.2f;

std::vector<int> Notes(const GameHarness& game) {
    std::vector<int> notes;
    for (int s : game.SoundsPlayed())
        if (s >= SoundManager::P1 && s <= SoundManager::P7) notes.push_back(s);
    return notes;
}

engine::GameObject& TakeBall(GameHarness& game) {
    engine::GameObject* ball = game.gm()->GetPooledObject("Ball");
    EXPECT_NE(ball, nullptr);
    ball->SetActive(true);
    return *ball;
}

Vec2 Direction(float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return {std::cos(r), std::sin(r)};
}

}  // namespace

TEST(Ball, EachActivationDressesTheBallInTheSelectedSkin) {
    // The skin equipped in the store dresses the slingshot's first ball.
    GameHarness game(
        {.playLevel = 5,
         .storeEntries = {{"ZUNA_BONUCE_BUY_ITEM_SELECTED_SKILL", std::string("BALL04")}}});
    ASSERT_EQ(UserEmpty::type, UserEmpty::TYPE_INAPP::BALL04);
    EXPECT_FLOAT_EQ(game.loadedBall()->lenghtLine, 8.3f) << "feed 415";

    struct Case {
        UserEmpty::TYPE_INAPP skin;
        float length;
    };
    for (const Case c :
         {Case{UserEmpty::TYPE_INAPP::BALL11, 10}, Case{UserEmpty::TYPE_INAPP::BALL00, 7.5f},
          Case{UserEmpty::TYPE_INAPP::BALL04, 8.3f}}) {
        SCOPED_TRACE(static_cast<int>(c.skin));
        const SkillObject& skin = *game.root()->skillData.FindOfType(c.skin);
        UserEmpty::type = c.skin;
        engine::GameObject& ball = TakeBall(game);
        const auto& controller = *ball.GetComponent<BallController>();
        EXPECT_FLOAT_EQ(controller.lenghtLine, c.length);
        EXPECT_FLOAT_EQ(controller.lenghtLine, std::min(static_cast<float>(skin.feed) / 50, 10.0f));
        EXPECT_EQ(ball.GetComponent<engine::SpriteRenderer>()->sprite, skin.img);
        const auto& trail = *ball.GetComponent<engine::TrailRenderer>();
        EXPECT_EQ(trail.startColor, skin.color);
        EXPECT_EQ(trail.endColor, skin.color);
        EXPECT_FALSE(trail.enabled()) << "no trail until the shot";
        EXPECT_FALSE(controller.m_circleCollider2D->enabled()) << "no collider until the shot";
        ball.SetActive(false);
    }
    // A value without a catalogue entry is reported, not a crash.
    UserEmpty::type = UserEmpty::TYPE_INAPP::NODE;
    engine::GameObject& ball = TakeBall(game);
    EXPECT_FALSE(ball.GetComponent<BallController>()->skillOBject.has_value());
}

TEST(Ball, AReusedBallStartsStillAtItsNewPlace) {
    GameHarness game({.playLevel = 5});
    BallController& ball = game.LaunchExtraBall(kFar, {1, 0}, 10);
    game.RunSeconds(0.2);
    ASSERT_TRUE(ball.isFly);
    ASSERT_GT(ball.traiRenderer->positionCount(), 0);
    ball.gameObject().SetActive(false);

    ball.gameObject().SetActive(true);
    ball.transform().SetPosition({kFar.x, kFar.y + 3, 0});
    game.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(ball.m_rigidbody2D->velocity().Magnitude(), 0);
    EXPECT_FLOAT_EQ(ball.transform().position().x, kFar.x)
        << "the old velocity must not carry over";
    EXPECT_FLOAT_EQ(ball.transform().position().y, kFar.y + 3);
    EXPECT_EQ(ball.traiRenderer->positionCount(), 0);
    EXPECT_FALSE(ball.traiRenderer->enabled());
    EXPECT_FALSE(ball.m_circleCollider2D->enabled());
    EXPECT_TRUE(ball.isFly) << "kept across reuse";
}

TEST(Ball, ItemHitsPlayTheSevenNotesInTurnAcrossReuses) {
    GameHarness game({.playLevel = 5});
    game.AddWall(kFar + Vec2{-1.2f, 0}, {0.4f, 4});
    game.AddWall(kFar + Vec2{1.2f, 0}, {0.4f, 4});
    game.ClearSounds();
    BallController& ball = game.LaunchExtraBall(kFar, {1, 0}, 10);
    ASSERT_TRUE(game.RunUntil([&] { return Notes(game).size() == 5; }, 120));
    ball.gameObject().SetActive(false);

    ball.gameObject().SetActive(true);  // the same ball, taken again
    ball.transform().SetPosition({kFar.x, kFar.y, 0});
    ball.Shoot({-1, 0, 0}, 10);
    ASSERT_TRUE(game.RunUntil([&] { return Notes(game).size() == 8; }, 120));
    EXPECT_EQ(Notes(game), (std::vector<int>{7, 8, 9, 10, 11, 12, 13, 7}));
    EXPECT_EQ(game.PlayCount(SoundManager::BOUNCE), 0);
}

namespace {

struct Strike {
    const char* name;
    Vec2 in;
    float speed;
    bool seam;       // the floor is two boxes meeting where the ball strikes
    float slowedTo;  // > 0: something slowed the ball before the strike
};

// Shoots a ball from kFar down onto a floor and checks how it leaves:
// mirror-wise within `tolerance` (direction components and distance from
// the mirror path), at its launch speed, once, and above the floor.
void CheckStrike(const Strike& c, float tolerance) {
    GameHarness game({.playLevel = 5});
    const float surface = kFar.y - 2;           // the floor's top face
    const float plane = surface + kBallRadius;  // where the centre turns
    if (c.seam) {
        const float seam = kFar.x + (kFar.y - plane) * c.in.x / -c.in.y;
        game.AddWall({seam - 3, surface - 0.2f}, {6, 0.4f});
        game.AddWall({seam + 3, surface - 0.2f}, {6, 0.4f});
    } else {
        game.AddWall({kFar.x, surface - 0.2f}, {12, 0.4f});
    }
    game.ClearSounds();
    BallController& ball = game.LaunchExtraBall(kFar, c.in, c.speed);
    if (c.slowedTo > 0) ball.m_rigidbody2D->SetVelocity(c.in * c.slowedTo);
    ASSERT_TRUE(game.RunUntil([&] { return !Notes(game).empty(); }, 120));
    game.RunFrames(3);

    const Vec2 v = ball.m_rigidbody2D->velocity();
    EXPECT_NEAR(v.Magnitude(), c.speed, 1e-4f);
    EXPECT_NEAR(v.x / c.speed, c.in.x, tolerance) << "along the surface: unchanged";
    EXPECT_NEAR(v.y / c.speed, -c.in.y, tolerance) << "across it: reversed";
    EXPECT_FLOAT_EQ(ball.m_rigidbody2D->angularVelocity(), 0);
    // The centre runs on the mirror image of the straight path: unfolded
    // about the plane it touched, it lies on the incoming line.
    const Vec2 p = ball.transform().position().XY();
    const Vec2 off = Vec2{p.x, 2 * plane - p.y} - kFar;
    EXPECT_NEAR(off.x * c.in.y - off.y * c.in.x, 0, std::max(tolerance, 0.02f))
        << "distance from the mirror path";
    EXPECT_GT(p.y, plane) << "above the floor";
    EXPECT_LE(Notes(game).size(), c.seam ? 2u : 1u) << "one strike, one note per box touched";
}

}  // namespace

TEST(Ball, AnItemSendsItBackMirrorWiseAtItsSpeed) {
    const float h = std::sqrt(0.5f);
    const Strike cases[] = {
        {"head-on", {0, -1}, 4, false, 0},
        {"45 degrees", {h, -h}, 4, false, 0},
        {"45 degrees, fast", {h, -h}, 20, false, 0},
        {"a strike restores the launch speed", {h, -h}, 4, false, 2},
    };
    for (const Strike& c : cases) {
        SCOPED_TRACE(c.name);
        CheckStrike(c, 1e-4f);
    }
    // Where two boxes meet, the ball still leaves upward at its speed, one
    // bounce only; its direction is only near the mirror one (see below).
    SCOPED_TRACE("on the seam of two boxes");
    CheckStrike({"seam", {h, -h}, 4, true, 0}, 0.06f);
}

// Known fault: on the seam of two "Item" boxes the ball also touches the
// second box's corner, and when that contact is reported first the ball
// mirrors about the corner's normal (about 3 degrees off at 45 degrees),
// while the preview's ray sees the flat face.
TEST(Ball, OnTheSeamOfTwoBoxesTheBallLeavesExactlyMirrorWise) {
    const float h = std::sqrt(0.5f);
    CheckStrike({"seam", {h, -h}, 4, true, 0}, 1e-4f);
}

TEST(Ball, OnlyGroundEndsTheBall) {
    GameHarness game({.playLevel = 7, .levelJson = LevelJson({})});
    engine::GameObject& sensor = game.engine().CreateGameObject("Some trigger");
    sensor.transform().SetPosition({2, -6.5f, 0});
    auto& box = sensor.AddComponent<engine::BoxCollider2D>();
    box.size = {1, 0.5f};
    box.isTrigger = true;
    BallController& ball = game.LaunchExtraBall({2, -5.5f}, {0, -1}, 10);
    game.RunSeconds(0.15);
    ASSERT_LT(ball.transform().position().y, -6.5f) << "the ball went through the other trigger";
    EXPECT_TRUE(ball.gameObject().activeSelf());
    EXPECT_NEAR(ball.m_rigidbody2D->velocity().y, -10, 1e-4f);
    EXPECT_EQ(game.gm()->myStateGame, StateGame::Start);

    ASSERT_TRUE(game.RunUntil([&] { return !ball.gameObject().activeSelf(); }, 60))
        << "the exit takes it";
    EXPECT_EQ(game.gm()->myStateGame, StateGame::Win)
        << "its end was reported; the level has no targets";
}

// The ball must never leave a closed box, nor gain or lose speed, at the
// fastest launch any level uses (Level_5: speed 20 x power 1) and at the
// physics layer's cap of 100 units per second. Balls pass through each
// other, so all angles fly at once.
TEST(Ball, StaysInsideAClosedBoxAtItsLaunchSpeed) {
    constexpr int kAngles = 36;
    constexpr float kHalf = 4;  // inner half size of the box
    for (const float speed : {20.0f, 100.0f}) {
        SCOPED_TRACE(speed);
        GameHarness game({.playLevel = 5});
        // Nothing in the box counts: let the balls fly past their time out.
        game.gm()->m_levelController->ballOutTime = 600;
        game.AddWall(kFar + Vec2{-kHalf - 0.2f, 0}, {0.4f, 2 * kHalf + 0.8f});
        game.AddWall(kFar + Vec2{kHalf + 0.2f, 0}, {0.4f, 2 * kHalf + 0.8f});
        game.AddWall(kFar + Vec2{0, -kHalf - 0.2f}, {2 * kHalf + 0.8f, 0.4f});
        game.AddWall(kFar + Vec2{0, kHalf + 0.2f}, {2 * kHalf + 0.8f, 0.4f});
        std::vector<BallController*> balls;
        for (int i = 0; i < kAngles; ++i)
            balls.push_back(&game.LaunchExtraBall(kFar, Direction(5.0f + 10.0f * i), speed));
        game.ClearSounds();

        const float limit = kHalf - kBallRadius + 0.02f;
        bool failed = false;
        for (int frame = 0; frame < 20 * 60 && !failed; ++frame) {
            game.RunFrames(1);
            for (size_t i = 0; i < balls.size(); ++i) {
                const BallController& b = *balls[i];
                const Vec2 p = b.transform().position().XY() - kFar;
                const float s = b.m_rigidbody2D->velocity().Magnitude();
                if (!b.gameObject().activeSelf() || std::abs(p.x) > limit ||
                    std::abs(p.y) > limit || std::abs(s - speed) > 1e-3f) {
                    ADD_FAILURE() << "ball " << i << " at frame " << frame << ": (" << p.x << ", "
                                  << p.y << ") speed " << s;
                    failed = true;
                    break;
                }
            }
        }
        // Each ball crosses the box at least speed / (2 kHalf) times a second.
        EXPECT_GT(static_cast<float>(Notes(game).size()), kAngles * 20 * speed / (2 * kHalf))
            << "the balls kept bouncing all along";
    }
}
