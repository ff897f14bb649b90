// A ball that flies on without breaking a target, collecting a star or a
// pick-up, or striking a push block is out after its level's ballOutTime:
// it fades, then ends as a ball that left through "Ground" would, and the
// next ball or the verdict follows.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/BallController.h"
#include "helpers/GameHarness.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace testing_helpers;
using namespace kelvadi;

namespace {

struct Recorded {
    GameEvent::Kind kind;
    std::string detail;
    double t;
};

class EventRecorder final : public GameEventSink {
  public:
    explicit EventRecorder(const engine::Engine& engine) : m_engine(engine) {}
    void OnGameEvent(const GameEvent& event) override {
        events.push_back({event.kind, std::string(event.detail), m_engine.time().time});
    }
    std::vector<Recorded> events;

  private:
    const engine::Engine& m_engine;
};

// A target out of every ball's reach: the level is never complete.
const nlohmann::json kFarTarget = {
    {"name", "Far target"},
    {"tag", "Item"},
    {"layer", "Item"},
    {"position", {60, 60}},
    {"components",
     {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
      {{"type", "BoxCollider2D"}, {"size", {1, 0.5}}},
      {{"type", "ItemController"}, {"m_Type_Object", "BLOCK_DESTROY"}},
      {{"type", "ItemBoxController"}}}}};

bool Counts(GameEvent::Kind kind) {
    using K = GameEvent::Kind;
    return kind == K::BallLaunched || kind == K::StarCollected || kind == K::BlockBroken ||
           kind == K::PushStarted || kind == K::PickupFired;
}

// A direction ball at `position` that re-launches a ball along `angle`.
nlohmann::json DirectionBall(const std::string& id, Vec2 position, float angle) {
    return {{"id", id},
            {"name", id},
            {"layer", "Pickup"},
            {"position", {position.x, position.y}},
            {"rotation", angle},
            {"components",
             {{{"type", "CircleCollider2D"}, {"radius", 0.4}, {"isTrigger", true}},
              {{"type", "ItemController"},
               {"m_Type_Object", "DIRECTION_BALL"},
               {"speedMove", 14},
               {"sprite_arrow", id + "_arrow"}}}},
            {"children",
             {{{"id", id + "_arrow"},
               {"name", "Arrow"},
               {"position", {0, 0.55}},
               {"components", {{{"type", "SpriteRenderer"}, {"sprite", "arrow"}}}}}}}};
}

}  // namespace

// Two direction balls pass the ball back and forth for ever (a re-launch is
// not a pick-up collected), and a ball flying wall to wall does nothing that
// counts either: each ends as a ball out ballOutTime (+ the fade) after the
// last thing it did that counts, and the verdict comes with it.
TEST(BallOut, EndlessFlightsEndWithAVerdict) {
    struct Case {
        const char* what;
        std::vector<nlohmann::json> objects;
        Vec2 shot;
        bool loops;
    };
    const Case cases[] = {
        {"between two direction balls",
         {DirectionBall("up", {0, 0}, 0), DirectionBall("down", {0, 3}, 180), kFarTarget},
         {0, 1},
         true},
        {"wall to wall", {kFarTarget}, {1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness game({.playLevel = 7, .levelJson = LevelJson({.objects = c.objects})});
        EventRecorder recorder(game.engine());
        game.gm()->eventSink = &recorder;
        game.ShootToward(c.shot);
        ASSERT_TRUE(game.RunUntil(
            [&] {
                const StateGame s = game.gm()->myStateGame;
                return s == StateGame::Win || s == StateGame::Lose;
            },
            60 * 20));
        game.gm()->eventSink = nullptr;
        EXPECT_EQ(game.gm()->myStateGame, StateGame::Lose);

        double lastCounted = -1, ended = -1, verdict = -1;
        int pickups = 0;
        for (const Recorded& e : recorder.events) {
            if (Counts(e.kind) && e.detail != "direction") lastCounted = e.t;
            if (e.detail == "direction") ++pickups;
            if (e.kind == GameEvent::Kind::BallEnded) {
                EXPECT_EQ(e.detail, "timeout");
                ended = e.t;
            }
            if (e.kind == GameEvent::Kind::Verdict) verdict = e.t;
        }
        ASSERT_GE(lastCounted, 0);
        EXPECT_NEAR(ended - lastCounted,
                    BallController::kDefaultBallOutTime + BallController::kFadeOutTime, 0.05);
        EXPECT_EQ(verdict, ended) << "the ball's end decides at once";
        if (c.loops) {
            EXPECT_GT(pickups, 2) << "the direction balls kept re-launching it";
        }
    }
}

// In a closed box nothing ends a ball but its time: it flies its level's
// ballOutTime, then fades (still in play, touching nothing) and ends; with
// a ball left the slingshot loads it, with none the level is lost.
TEST(BallOut, AnIdleBallFadesThenEndsAsABallOut) {
    struct Case {
        std::optional<float> ballOutTime;  // none: the level file gives none
        int balls;
    };
    for (const Case c : {Case{std::nullopt, 1}, Case{2.5f, 2}}) {
        const float limit = c.ballOutTime.value_or(BallController::kDefaultBallOutTime);
        SCOPED_TRACE(fmt::format("ballOutTime {}, {} balls", limit, c.balls));
        GameHarness game({.playLevel = 7,
                          .levelJson = LevelJson(
                              {.numberBall = c.balls,
                               .ballOutTime = c.ballOutTime,
                               .objects = {WallJson("Floor", {0, -6}, {9, 0.4f}), kFarTarget}})});
        ASSERT_NEAR(game.gm()->m_levelController->ballOutTime, limit, 1e-6);
        BallController* ball = game.loadedBall();
        ASSERT_NE(ball, nullptr);
        game.ShootToward({0.3f, 1});
        ASSERT_TRUE(game.RunUntil([&] { return game.gm()->numberBall_Current == 1; }, 60));

        game.RunSeconds(limit - 0.1);
        ASSERT_FALSE(ball->isFadingOut()) << "not out before its time";
        game.RunSeconds(0.2);
        ASSERT_TRUE(ball->isFadingOut());
        game.RunSeconds(0.2);
        EXPECT_TRUE(ball->gameObject().activeSelf()) << "in play while it fades";
        EXPECT_FALSE(ball->m_circleCollider2D->enabled());
        const float alpha = ball->GetComponent<engine::SpriteRenderer>()->color.a;
        EXPECT_GT(alpha, 0);
        EXPECT_LT(alpha, 1);
        EXPECT_EQ(game.gm()->myStateGame, StateGame::Start);

        game.RunSeconds(BallController::kFadeOutTime);
        EXPECT_FALSE(ball->gameObject().activeSelf());
        if (c.balls == 1) {
            EXPECT_EQ(game.gm()->myStateGame, StateGame::Lose);
        } else {
            EXPECT_EQ(game.gm()->myStateGame, StateGame::Start);
            BallController* next = game.loadedBall();
            ASSERT_NE(next, nullptr) << "the next ball waits in the slingshot";
            EXPECT_EQ(next->GetComponent<engine::SpriteRenderer>()->color.a, 1)
                << "a pooled ball comes back whole";
        }
    }
}

// A star on its way is something that counts: the ball's time starts again
// from it.
TEST(BallOut, CollectingAStarStartsTheBallsTimeAgain) {
    nlohmann::json star = {{"name", "Star"},
                           {"layer", "Pickup"},
                           {"position", {0, 0}},
                           {"components",
                            {{{"type", "CircleCollider2D"}, {"radius", 0.35}, {"isTrigger", true}},
                             {{"type", "ItemController"}, {"m_Type_Object", "STAR"}}}}};
    GameHarness game(
        {.playLevel = 7,
         .levelJson = LevelJson(
             {.ballOutTime = 3, .objects = {WallJson("Floor", {0, -6}, {9, 0.4f}), star}})});
    BallController* ball = game.loadedBall();
    ASSERT_NE(ball, nullptr);
    game.ShootToward({0, 1});
    ASSERT_TRUE(game.RunUntil([&] { return game.gm()->numberStar_Current == 1; }, 120));
    const double collected = game.engine().time().time;
    EXPECT_LT(ball->idleTime(), 0.05f);
    ASSERT_TRUE(game.RunUntil([&] { return ball->isFadingOut(); }, 600));
    EXPECT_NEAR(game.engine().time().time - collected, 3, 0.05);
}
