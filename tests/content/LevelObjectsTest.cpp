// Level objects and blocks played in small levels built for each test: the
// real game headless, through the shared harness.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "content/ItemBoxController.h"
#include "content/ItemController.h"
#include "gameplay/BallController.h"
#include "helpers/GameHarness.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace testing_helpers;
using kelvadi::GameManager;
using kelvadi::ItemBoxController;
using kelvadi::ItemController;
using kelvadi::StateGame;
using nlohmann::json;

// A level object: an ItemController of `kind` with `fields`, on a kinematic
// weightless body with a box (a trigger for pick-ups and stars); blocks also
// get an ItemBoxController and the "Item" tag.
json Object(const std::string& name, const std::string& kind, Vec2 pos,
            json fields = json::object(), Vec2 size = {0.8f, 0.8f}, json extra = json::array()) {
    // Searching from position 0 only makes this a prefix test. The flag decides the tag, the
    // layer, whether the box is solid and whether an ItemBoxController is added, so a kind without
    // the prefix becomes a trigger on the Pickup layer.
    const bool block = kind.rfind("BLOCK_", 0) == 0;
    json item = {{"type", "ItemController"}, {"m_Type_Object", kind}};
    // Runs after the kind is set, so a test can override any member, including that one.
    for (auto& [k, v] : fields.items()) item[k] = v;
    // Tests patch these by index: 0 is the body, 1 the box, 2 the renderer and 3 the
    // ItemController. A new component belongs at the end, or those patches would hit the wrong
    // one.
    json components = {{{"type", "Rigidbody2D"},
                        {"bodyType", "Kinematic"},
                        {"gravityScale", 0},
                        {"angularDrag", 0}},
                       {{"type", "BoxCollider2D"},
                        {"size", {size.x, size.y}},
                        {"isTrigger", !block},
                        {"friction", 0},
                        {"bounciness", 1}},
                       {{"type", "SpriteRenderer"}, {"sprite", "box"}},
                       item};
    // Comes after the ItemController, at index 4, and so leaves the indices above unchanged.
    if (block) components.push_back({{"type", "ItemBoxController"}});
    for (const json& c : extra) components.push_back(c);
    json object = {{"id", name},
                   {"name", name},
                   {"tag", block ? "Item" : "Untagged"},
                   {"layer", block ? "Item" : "Pickup"},
                   {"position", {pos.x, pos.y}},
                   {"components", components}};
    // A pick-up needs an arrow to give its direction; up, unless the test
    // places its own.
    const bool pickUp = kind == "EXTRA_BALL" || kind == "DIRECTION_BALL";
    // Skipped when the test names its own arrow. Such a test assigns `children` itself, which
    // would replace the child made here.
    if (pickUp && !item.contains("sprite_arrow")) {
        const std::string arrow = name + " arrow";
        // Written through `object` because `item` was copied into the component list; changing
        // `item` now would have no effect.
        object["components"][3]["sprite_arrow"] = arrow;
        object["children"] = {{{"id", arrow},
                               {"name", arrow},
                               {"position", {0, 1}},
                               {"components", {{{"type", "SpriteRenderer"}, {"sprite", "box"}}}}}};
    }
    return object;
}

// A bare object used as a waypoint or pivot. The id serves references inside the level file, the
// name serves lookups by the test.
json Point(const std::string& id, Vec2 pos) {
    return {{"id", id}, {"name", id}, {"position", {pos.x, pos.y}}};
}

// A trigger tagged and layered "Ground", which a push block can enter without bouncing off.
json Exit(const std::string& name, Vec2 pos, Vec2 size) {
    return {{"name", name},
            {"tag", "Ground"},
            {"layer", "Ground"},
            {"position", {pos.x, pos.y}},
            {"components",
             {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}, {"isTrigger", true}}}}};
}

// Starts level 1 with the given objects. One ball is the default, so losing it is enough to bring
// a verdict in the tests that wait for one.
std::unique_ptr<GameHarness> Play(std::vector<json> objects, int balls = 1) {
    LevelSpec desc;
    desc.numberBall = balls;
    desc.objects = std::move(objects);
    return std::make_unique<GameHarness>(
        HarnessOptions{.playLevel = 1, .levelJson = LevelJson(desc)});
}

// Looks among active objects only. A test that expects an object to be switched off has to take
// its reference or pointer beforehand, as a lookup afterwards would not find it.
engine::GameObject& Get(GameHarness& game, std::string_view name) {
    engine::GameObject* o = game.engine().Find(name);
    if (!o) ADD_FAILURE() << "no active object " << name;
    return *o;
}
// The component must exist on the object, since the pointer is dereferenced unchecked.
template <typename T>
T& Comp(GameHarness& game, std::string_view name) {
    return *Get(game, name).GetComponent<T>();
}

// Makes a collision with a single contact point, so a test can call a block's handler directly and
// choose the side that was hit, without waiting for the physics to bring the two together.
engine::Collision2D HitAt(engine::GameObject& by, Vec2 point) {
    engine::Collision2D c;
    c.gameObject = &by;
    c.contactCount = 1;
    c.contacts[0].point = point;
    return c;
}

// Brings an angle into -180 to 180, so equal directions compare equal: 270 - (-90) is 360 and
// becomes 0.
float Wrap(float degrees) {
    return std::remainder(degrees, 360.0f);
}

// ------------------------------------------------------------------ stars

TEST(LevelObjects, StarIsCollectedByBallPushAndImpassableBlocksOnly) {
    // The block kinds that collect a star and those that don't; everything stands at least two
    // units apart, so no contact arises except the one the test makes.
    struct Case {
        const char* toucher;
        bool collected;
    };
    for (const Case c :
         {Case{"Push", true}, Case{"Wall", true}, Case{"Breakable", false}, Case{"Trap", false}}) {
        SCOPED_TRACE(c.toucher);
        auto game = Play({Object("Star", "STAR", {0, 3}), Object("Push", "BLOCK_PUSH", {-3, 3}),
                          Object("Wall", "BLOCK_IMPASSABLE", {-3, 1}),
                          Object("Breakable", "BLOCK_DESTROY", {3, 3}),
                          Object("Trap", "BLOCK_TRAP", {3, 1})});
        // Taken before the touch, because a collected star is inactive and could no longer be
        // found by name.
        engine::GameObject& star = Get(*game, "Star");
        // Calls the handler with the toucher's collider, just as a physics contact would, and
        // leaves the positions alone.
        star.GetComponent<ItemController>()->OnTriggerEnter2D(
            Comp<engine::BoxCollider2D>(*game, c.toucher));
        // The object, the counter and the sound must agree: a refused touch may not leave a trace
        // in any of them.
        EXPECT_EQ(!star.activeSelf(), c.collected);
        EXPECT_EQ(game->gm()->numberStar_Current, c.collected ? 1 : 0);
        EXPECT_EQ(game->PlayCount(kelvadi::SoundManager::STAR), c.collected ? 1 : 0);
    }
}

TEST(LevelObjects, NothingIsCollectedOrTriggeredAfterAVerdict) {
    auto game = Play({Object("Star", "STAR", {0, 3}),
                      Object("Extra", "EXTRA_BALL", {2, 3}, {{"speedMove", 14}})});
    kelvadi::BallController& ball = game->LaunchExtraBall({0, 0}, {1, 0}, 14);
    // Set directly, so that the verdict is the only thing that changes and no win sequence removes
    // the level. The ball is launched before it, while play is still running.
    game->gm()->myStateGame = StateGame::Win;
    engine::GameObject& star = Get(*game, "Star");
    star.GetComponent<ItemController>()->OnTriggerEnter2D(*ball.m_circleCollider2D);
    Comp<ItemController>(*game, "Extra").OnTriggerEnter2D(*ball.m_circleCollider2D);
    EXPECT_TRUE(star.activeSelf());
    // A third active ball would mean that the pick-up had still released one.
    EXPECT_EQ(game->ActiveBalls(), 2);  // the loaded one and the test's
}

// ------------------------------------------------------------- pick-ups

TEST(LevelObjects, ExtraBallReleasesExactlyOneBallTowardsItsArrowThenFades) {
    json arrow = {{"id", "arrow"},
                  {"name", "Arrow"},
                  {"position", {0, 1}},
                  {"components", {{{"type", "SpriteRenderer"}, {"sprite", "box"}}}}};
    // The pick-up serves as its own `extra_ball_sprite`, and its arrow is the child added below,
    // one unit straight up.
    json extra = Object("Extra", "EXTRA_BALL", {1, 2},
                        {{"speedMove", 14},
                         {"sprite_arrow", "arrow"},
                         {"extra_ball_sprite", "Extra"},
                         {"circleExtraBall", nullptr}});
    extra["children"] = {arrow};
    auto game = Play({extra});
    kelvadi::BallController& ball = game->LaunchExtraBall({1, 0}, {0, 1}, 14);
    // Counted after the test's own ball is launched, so the difference is what the pick-up adds.
    const int before = game->ActiveBalls();
    auto& pickUp = Comp<ItemController>(*game, "Extra");
    pickUp.OnTriggerEnter2D(*ball.m_circleCollider2D);
    // A second touch before any frame has run: the pick-up must already be spent, although it is
    // still visible and fading.
    pickUp.OnTriggerEnter2D(*ball.m_circleCollider2D);
    EXPECT_EQ(game->ActiveBalls(), before + 1);
    game->RunFrames(1);
    engine::GameObject* released = nullptr;
    std::vector<engine::GameObject*> balls;
    game->engine().FindGameObjectsWithTag("Ball", balls);
    // Leaves out the test's own ball, and `isFly` leaves out the one still waiting in the
    // slingshot, so what remains is the released ball.
    for (engine::GameObject* b : balls)
        if (b != &ball.gameObject() && b->GetComponent<kelvadi::BallController>()->isFly)
            released = b;
    ASSERT_NE(released, nullptr);
    const Vec2 v = released->GetComponent<engine::Rigidbody2D>()->velocity();
    // The arrow's offset (0, 1) has length 1, so at speed 14 the expected velocity is (0, 14).
    EXPECT_NEAR(v.x, 0, 1e-3);
    EXPECT_NEAR(v.y, 14, 1e-3);
    // Kept as a pointer so that the state can be read after the fade without a lookup by name.
    engine::GameObject* self = &pickUp.gameObject();
    game->RunSeconds(0.55);
    EXPECT_FALSE(self->activeSelf());
}

TEST(LevelObjects, DirectionBallTurnsThroughItsAnglesAndVanishesAfterTheLast) {
    // The same four hits are played with turning on and off: one pick-up ends after its last
    // angle, the other never turns and never wears out.
    for (const bool turning : {true, false}) {
        SCOPED_TRACE(turning);
        json arrows = {{"id", "arrows"},
                       {"name", "Arrows"},
                       {"active", false},
                       {"children", {Point("a0", {0, 0}), Point("a1", {0, 0})}}};
        json dir = Object("Dir", "DIRECTION_BALL", {0, 2},
                          {{"speedMove", 14},
                           {"sprite_arrow", "tip"},
                           {"isChangedDirectionWhenBallCollision", turning},
                           {"objDirectionArrow", "arrows"},
                           {"angleRotate", {0, 90, 180, 270}}});
        // The tip lies to the right of the centre, so at angle 0 the ball is sent along +x.
        dir["children"] = {{{"id", "tip"},
                            {"name", "Tip"},
                            {"position", {1, 0}},
                            {"components", {{{"type", "SpriteRenderer"}, {"sprite", "box"}}}}},
                           arrows};
        auto game = Play({dir});
        auto& item = Comp<ItemController>(*game, "Dir");
        engine::GameObject* self = &item.gameObject();
        kelvadi::BallController& ball = game->LaunchExtraBall({0, 0}, {0, 1}, 14);
        // The angle after each of the first three hits, starting from 0. The fourth has no next
        // angle and so no entry; it is tested by the object vanishing.
        const float expected[] = {90, 180, 270};
        for (int hit = 0; hit < 4; ++hit) {
            // Read before the hit, because the ball leaves in the direction shown at that moment
            // and the turn comes afterwards. With turning on, the four launches go to (14, 0), (0,
            // 14), (-14, 0) and (0, -14).
            const Vec2 arrow =
                (item.sprite_arrow->transform().position() - self->transform().position()).XY();
            item.OnTriggerEnter2D(*ball.m_circleCollider2D);
            // Every hit re-launches from the centre towards the arrow.
            EXPECT_NEAR(Vec2::Distance(ball.transform().position().XY(), {0, 2}), 0, 1e-4);
            // The launch replaces the ball's velocity: after the first round it arrives with zero
            // speed and must still leave at 14.
            const Vec2 v = ball.m_rigidbody2D->velocity();
            EXPECT_NEAR(v.x, arrow.Normalized().x * 14, 1e-3);
            EXPECT_NEAR(v.y, arrow.Normalized().y * 14, 1e-3);
            // Out of the trigger, so that only the test's hits count.
            ball.m_rigidbody2D->SetVelocity({0, 0});
            ball.transform().SetPosition({-3, 0, 0});
            // Gives the turn, or the final fade, time to finish before the angle and the active
            // state are read.
            game->RunSeconds(0.25);
            if (!turning) {
                // Without turning, this must hold after the fourth hit too.
                EXPECT_TRUE(self->activeSelf());
                EXPECT_NEAR(Wrap(self->transform().rotation()), 0, 1e-3);
            } else if (hit < 3) {
                EXPECT_TRUE(self->activeSelf());
                EXPECT_NEAR(Wrap(self->transform().rotation() - expected[hit]), 0, 1e-3)
                    << "hit " << hit;
            } else {
                // The list of angles is used up, so this hit removes the pick-up instead of
                // turning it back to 0.
                EXPECT_FALSE(self->activeSelf());
            }
        }
    }
}

// --------------------------------------------------------- moving objects

TEST(LevelObjects, PinMoveWithOneWaypointShuttles) {
    // The path has a single waypoint, so the starting place at x = -2 serves as the other end.
    auto game = Play({Object("Mover", "BLOCK_IMPASSABLE", {-2, 2},
                             {{"m_TypePin", "PIN_MOVE"}, {"posList", {"wp"}}, {"speedMove", 2}}),
                      Point("wp", {2, 2})});
    auto& item = Comp<ItemController>(*game, "Mover");
    // 4 units at speed 2: one round (out and back) in 2 s, from the load.
    const double t0 = game->engine().time().time - 2 * engine::HeadlessDriver::kFrameTime;
    // The 1e-6 absorbs rounding in the summed frame times, which could otherwise cost one more
    // frame. The limit of 200 frames ends the wait if time does not advance.
    game->RunUntil([&] { return game->engine().time().time - t0 >= 1.0 - 1e-6; }, 200);
    // The block covers 4 units per second, so 0.15 units allows for a timing slip of about 0.04 s.
    EXPECT_NEAR(item.transform().position().x, 2, 0.15);
    game->RunUntil([&] { return game->engine().time().time - t0 >= 2.0 - 1e-6; }, 200);
    EXPECT_NEAR(item.transform().position().x, -2, 0.15);
}

// At speed 2 the rate is 72 degrees per second: 1.25 s gives 90 degrees and 5 s the full 360.
TEST(LevelObjects, PinRotateOrbitsAtThirtySixDegreesPerSpeedPerSecond) {
    for (const bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise);
        auto game = Play({Object("Orbiter", "BLOCK_IMPASSABLE", {2, 2},
                                 {{"m_TypePin", "PIN_ROTATE"},
                                  {"pin_rotate_object", "pivot"},
                                  {"speedRotate", 2},
                                  {"clockwise", clockwise}}),
                          Point("pivot", {0, 2})});
        // During play the block hangs below the pivot. Its direct parent is the transform that
        // turns, so the angle is read there and not on the block.
        engine::Transform& pivot = *Get(*game, "pivot").transform().Find("Orbiter")->parent();
        // The orbit has been running since the load, so angles are compared with this start and
        // not with 0.
        const float a0 = pivot.rotation();
        game->RunSeconds(1.25);  // a quarter turn
        EXPECT_NEAR(Wrap(pivot.rotation() - a0), clockwise ? -90 : 90, 2);
        game->RunSeconds(3.75);  // the orbit closes after 5 s
        EXPECT_NEAR(Wrap(pivot.rotation() - a0), 0, 2);
        // The angle alone would not show whether the block is carried along, so its place is
        // checked as well: back at x = 2 after one round.
        EXPECT_NEAR(Get(*game, "Orbiter").transform().position().x, 2, 0.1);
    }
}

// ---------------------------------------------------- registration, pause

TEST(LevelObjects, TargetsRegisterOncePerLoadAndNotAgainAfterAPause) {
    // Only the push block and the breakable one count as targets. The impassable mover is there
    // for its running tween and must not raise the number.
    auto game =
        Play({Object("Push", "BLOCK_PUSH", {0, 3}), Object("Breakable", "BLOCK_DESTROY", {2, 3}),
              Object("Mover", "BLOCK_IMPASSABLE", {-2, 2},
                     {{"m_TypePin", "PIN_MOVE"}, {"posList", {"wp"}}, {"speedMove", 2}}),
              Point("wp", {2, 2})});
    EXPECT_EQ(kelvadi::LevelInfor::GetNumberObject(), 2);
    EXPECT_EQ(game->gm()->totalNumberPushOjbect, 1);
    // Taken before the pause, so a movement started a second time on resuming would show as a
    // higher count.
    const int tweens = game->engine().tweens().activeCount();
    // Pauses with state 2, and the call with 1 below resumes. A frame runs after each, so that
    // whatever reacts to the change has had its turn.
    game->gm()->setStateGame(2);
    game->RunFrames(1);
    game->gm()->setStateGame(1);
    game->RunFrames(1);
    EXPECT_EQ(kelvadi::LevelInfor::GetNumberObject(), 2);
    EXPECT_EQ(game->gm()->totalNumberPushOjbect, 1);
    EXPECT_EQ(game->engine().tweens().activeCount(), tweens);
}

// ----------------------------------------------------------------- blocks

TEST(Blocks, ImpassableWithThreeAnglesTurnsOnTwoHitsThenStays) {
    // Angle 0 is the one the wall starts with, so three angles allow two turns.
    auto game = Play(
        {Object("Wall", "BLOCK_IMPASSABLE", {0, 2},
                {{"isChangedDirectionWhenBallCollision", true}, {"angleRotate", {0, 45, 90}}})});
    auto& box = Comp<ItemBoxController>(*game, "Wall");
    // Launched slowly and sideways from below, so it does not reach the wall and add contacts of
    // its own.
    kelvadi::BallController& ball = game->LaunchExtraBall({0, 0}, {1, 0}, 1);
    // The repeated 90 covers the hits after the last angle: the wall neither goes on turning nor
    // returns to 0.
    const float expected[] = {45, 90, 90, 90};
    for (float angle : expected) {
        // The wall is 0.8 high and centred at y = 2, so y = 1.6 is the middle of its lower face.
        box.OnCollisionEnter2D(HitAt(ball.gameObject(), {0, 1.6f}));
        game->RunSeconds(0.25);
        EXPECT_NEAR(Wrap(box.transform().rotation() - angle), 0, 1e-3);
    }
}

TEST(Blocks, BreakableBreaksOnceAndOnlyForTheBall) {
    auto game =
        Play({Object("Breakable", "BLOCK_DESTROY", {0, 2}), Object("Push", "BLOCK_PUSH", {2, 2})});
    auto& box = Comp<ItemBoxController>(*game, "Breakable");
    // A push block arrives first and must leave the target whole: not counted, with its collider
    // still on.
    box.OnCollisionEnter2D(HitAt(Get(*game, "Push"), {0, 1.6f}));
    EXPECT_EQ(game->gm()->numberObject_Destroy, 0);
    EXPECT_TRUE(box.m_collider->enabled());
    kelvadi::BallController& ball = game->LaunchExtraBall({0, 0}, {1, 0}, 1);
    box.OnCollisionEnter2D(HitAt(ball.gameObject(), {0, 1.6f}));
    // The second contact comes before any frame has run, so the block must have noted the first
    // one at once, or it would count twice.
    box.OnCollisionEnter2D(HitAt(ball.gameObject(), {0, 1.6f}));
    EXPECT_EQ(game->gm()->numberObject_Destroy, 1);
    // With the collider off, later balls pass through the place where the block stood.
    EXPECT_FALSE(box.m_collider->enabled());
}

// The breakable block stands off the line of fire and stays whole, so with the only ball gone the
// level can only be lost.
TEST(Blocks, TrapSwallowsTheBallAndDecidesThreeTenthsLater) {
    auto game =
        Play({Object("Trap", "BLOCK_TRAP", {0, 2}), Object("Breakable", "BLOCK_DESTROY", {3, 5})});
    game->ShootToward({0, 1});
    ASSERT_TRUE(game->RunUntil([&] { return game->ActiveBalls() == 0; }, 120));
    // The ball is gone but no verdict has been given; that comes only after the delay.
    EXPECT_EQ(game->gm()->myStateGame, StateGame::Start);
    // Still undecided after 0.25 s and lost after 0.35 s, which brackets the 0.3 s wait while
    // leaving room for whole frames.
    game->RunSeconds(0.25);
    EXPECT_EQ(game->gm()->myStateGame, StateGame::Start);
    game->RunSeconds(0.1);
    EXPECT_EQ(game->gm()->myStateGame, StateGame::Lose);
}

TEST(Blocks, PushBlockShovedByEveryContactCountsMovingOnce) {
    auto game = Play({Object("Push", "BLOCK_PUSH", {0, 2}, {{"speedMove", 5}})});
    auto& box = Comp<ItemBoxController>(*game, "Push");
    kelvadi::BallController& ball = game->LaunchExtraBall({-3, -3}, {1, 0}, 1);
    // A contact in the middle of the lower face pushes straight up, away from the point that was
    // hit, at speedMove.
    box.OnCollisionEnter2D(HitAt(ball.gameObject(), {0, 1.6f}));
    auto* body = box.GetComponent<engine::Rigidbody2D>();
    // The level file makes the body kinematic; the first shove has to turn it dynamic, or it would
    // not respond to forces and contacts.
    EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Dynamic);
    EXPECT_NEAR(body->velocity().y, 5, 1e-3);
    // The right face lies at x = 0.4, so this contact pushes to the left. It shows that a block
    // already moving can be shoved again.
    box.OnCollisionEnter2D(HitAt(ball.gameObject(), {0.4f, 2}));
    EXPECT_NEAR(body->velocity().x, -5, 1e-3);
    // Two shoves, one moving block: counting it twice would leave the number above zero after it
    // came to rest, and the verdict would never come.
    EXPECT_EQ(game->gm()->numberPushing, 1);
}

TEST(Blocks, PushBlockInAnExitCountsAndLeavesOneAtRestSettles) {
    // Up into an exit above it: counted, gone, and the level is won.
    {
        // The exit is 1 high around y = 5.5, so its lower edge is at 5, straight above the block.
        auto game = Play({Object("Push", "BLOCK_PUSH", {0, 2}, {{"speedMove", 8}}),
                          Exit("Top exit", {0, 5.5f}, {3, 1})});
        // The won level is destroyed at the end of its frame, the block with it.
        const engine::Ref<engine::GameObject> push(&Get(*game, "Push"));
        game->ShootToward({0, 1});
        // Ends on any change of state, so that a loss is reported by the check below and not as a
        // timeout.
        ASSERT_TRUE(
            game->RunUntil([&] { return game->gm()->myStateGame != StateGame::Start; }, 600));
        EXPECT_EQ(game->gm()->myStateGame, StateGame::Win);
        // Whether the level is already destroyed depends on the frame in which the wait ended, so
        // both outcomes are accepted.
        EXPECT_TRUE(!push || !push->activeSelf());
        EXPECT_EQ(game->gm()->numberObject_Destroy, 1);
    }
    // Slowed to rest by drag: it never counts, and the ball's end decides.
    {
        json slow = Object("Push", "BLOCK_PUSH", {0, 2}, {{"speedMove", 3}});
        // With a drag of 8, a shove at speed 3 carries the block only about 3 / 8 = 0.375 units,
        // so it stops close to where it stood.
        slow["components"][0]["linearDrag"] = 8;
        auto game = Play({slow});
        const engine::Ref<ItemBoxController> box(&Comp<ItemBoxController>(*game, "Push"));
        game->ShootToward({0, 1});
        ASSERT_TRUE(
            game->RunUntil([&] { return game->gm()->myStateGame != StateGame::Start; }, 900));
        // Reaching a verdict at all shows that the resting block no longer holds it back.
        EXPECT_EQ(game->gm()->myStateGame, StateGame::Lose);
        EXPECT_EQ(game->gm()->numberObject_Destroy, 0);
        EXPECT_EQ(game->gm()->numberPushing, 0);
        // If the block still exists, it must have been hit and have come to rest; without the
        // first part, a missed shot would pass as well.
        EXPECT_TRUE(!box || (box->isFirstCollison && !box->isPushMoving()));
    }
}

// Shoved sideways between the two side walls: with the material every push
// block used to ship with (no drag, full bounciness) it ricochets wall to
// wall and holds the verdict back for good; with drag and a lossy material
// it comes to rest within a few seconds and the settle rule lets play go on.
TEST(Blocks, PushBlockOffTheWallsComesToRestOnlyWithALossyMaterial) {
    // Two materials and whether the block comes to rest with them: no loss at all, and loss both
    // on the way and at the wall.
    struct Case {
        float drag, bounciness;
        bool settles;
    };
    for (const Case c : {Case{0, 1, false}, Case{0.8f, 0.4f, true}}) {
        SCOPED_TRACE(fmt::format("drag {}, bounciness {}", c.drag, c.bounciness));
        json push = Object("Push", "BLOCK_PUSH", {0, 2}, {{"speedMove", 6}});
        // Index 0 is the body and index 1 the box, in the order that Object() lays them out.
        push["components"][0]["linearDrag"] = c.drag;
        push["components"][1]["bounciness"] = c.bounciness;
        auto game = Play({push});
        auto& box = Comp<ItemBoxController>(*game, "Push");
        kelvadi::BallController& ball = game->LaunchExtraBall({-3, -3}, {1, 0}, 1);
        // The contact is on the left face, so the block is sent to the right.
        box.OnCollisionEnter2D(HitAt(ball.gameObject(), {-0.4f, 2}));
        const auto* body = box.GetComponent<engine::Rigidbody2D>();
        // The limits below are worked out from a starting speed of 6, so the test stops if that is
        // wrong.
        ASSERT_NEAR(body->velocity().x, 6, 1e-3) << "the ball shoves at speedMove";

        // Off the right wall: back at the speed it struck with times its
        // bounciness.
        float struck = 0;
        // Runs until the block moves left, noting the speed on every check before that. When the
        // wait ends, `struck` is the last speed seen before the bounce.
        ASSERT_TRUE(game->RunUntil(
            [&] {
                if (body->velocity().x < 0) return true;
                struck = body->velocity().Magnitude();
                return false;
            },
            120));
        // Linear drag takes off about drag times the distance covered. With at least 2 units to
        // the wall and a drag of 0.8, the speed is at most 6 - 1.6 = 4.4; without drag the limit
        // stays 6.
        EXPECT_LE(struck, 6 - 2 * c.drag + 1e-3f) << "drag slows it on its way";
        // With a bounciness of 0.4, a block that strikes at 4 comes back at 1.6; with 1 it keeps
        // all of its speed.
        EXPECT_NEAR(body->velocity().Magnitude(), struck * c.bounciness, 0.1f);

        game->RunSeconds(5);
        EXPECT_EQ(box.isPushMoving(), !c.settles);
        // The counter has to follow the block: back to 0 once it rests, still 1 while it moves.
        EXPECT_EQ(game->gm()->numberPushing, c.settles ? 0 : 1);
        if (!c.settles) {
            // A further 30 s shows that the lossless block is not just slow to settle.
            game->RunSeconds(30);
            EXPECT_TRUE(box.isPushMoving()) << "the fault the material mends";
        }
    }
}

TEST(Blocks, FrozenPinNeverMovesAndAfterAVerdictBlocksIgnoreContacts) {
    auto game = Play(
        {Object("Pinned", "BLOCK_IMPASSABLE", {0, 2}, {{"m_TypePin", "PIN"}, {"freezePin", true}}),
         Object("Push", "BLOCK_PUSH", {2, 2})});
    kelvadi::BallController& ball = game->LaunchExtraBall({-3, -3}, {1, 0}, 1);
    auto& pinned = Comp<ItemBoxController>(*game, "Pinned");
    // The contact is 0.3 to the right of the centre, so it has a lever on the pin, where a central
    // hit would not try to turn it.
    pinned.OnCollisionEnter2D(HitAt(ball.gameObject(), {0.3f, 1.6f}));
    game->RunSeconds(0.5);
    // Neither the contact nor half a second of simulation may shift a frozen pin.
    EXPECT_NEAR(Vec2::Distance(pinned.transform().position().XY(), {0, 2}), 0, 1e-4);
    EXPECT_FALSE(pinned.GetComponent<ItemController>()->isRotatePin);

    // Only the state is changed; the level and its blocks are still there, so the next contact
    // does reach a live block.
    game->gm()->myStateGame = StateGame::Lose;
    auto& push = Comp<ItemBoxController>(*game, "Push");
    // The same kind of contact would shove the block upwards during play, as its lower face is hit
    // by a ball.
    push.OnCollisionEnter2D(HitAt(ball.gameObject(), {2, 1.6f}));
    // The hit must not even be recorded, and the block must not join the moving ones, since there
    // is no verdict left to hold back.
    EXPECT_FALSE(push.isFirstCollison);
    EXPECT_EQ(game->gm()->numberPushing, 0);
}

}  // namespace
