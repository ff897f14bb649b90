/*
 * Checks which contact callbacks arrive, in what order and with what data. ContactLog components
 * on the objects append a Hit to one shared list, and the tests read that list after running
 * frames. Reactions run inside the dispatch, so they can switch off, destroy, retype or redirect
 * things while callbacks are still waiting. Tests with several cases build a fresh Scene for each,
 * because hits pile up over the life of a Scene.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsContact : public ::testing::Test {
  protected:
    Scene scene;
};

// Returns the first hit with that label, or null. The pointer goes into the vector, so it holds
// only until another hit is recorded; call it after the last frame.
const Hit* Find(const std::vector<Hit>& hits, const std::string& receiver) {
    for (const Hit& h : hits)
        if (h.receiver == receiver) return &h;
    return nullptr;
}

}  // namespace

TEST_F(PhysicsContact, CollisionReachesBothSidesWithNormalsPointingAtEach) {
    scene.engine.physics().SetGravity({0, -9.81f});
    GameObject& ground = scene.Make("ground", {0, 0});
    scene.Box(ground, {10, 1});
    scene.Log(ground);
    GameObject& crate = scene.Make("crate", {0.5f, 1.5f});
    auto& body = scene.Body(crate);
    scene.Box(crate, {1, 1});
    scene.Log(crate);
    // The crate's underside is at 1.0 and the ground's top at 0.5. At about 0.1 a step it lands
    // after some five steps, and the rest of the 20 check that resting adds no hits.
    body.SetVelocity({0, -5});

    scene.Frames(20);
    ASSERT_EQ(scene.hits.size(), 2u) << "one enter for each side, no repeats while resting";
    const Hit* onCrate = Find(scene.hits, "crate");
    const Hit* onGround = Find(scene.hits, "ground");
    ASSERT_TRUE(onCrate && onGround);
    EXPECT_FALSE(onCrate->trigger);
    EXPECT_EQ(onCrate->other, "ground");
    EXPECT_EQ(onGround->other, "crate");
    EXPECT_NEAR(onCrate->normal.x, 0, 1e-5);
    EXPECT_NEAR(onCrate->normal.y, 1, 1e-5) << "from the ground toward the crate";
    EXPECT_NEAR(onGround->normal.y, -1, 1e-5) << "from the crate toward the ground";
    // A flat box on a flat top touches at its two lower corners, both at the height of the
    // ground's top, 0.5.
    EXPECT_EQ(onCrate->contactCount, 2);
    EXPECT_NEAR(onCrate->point.y, 0.5f, 0.02f);
    EXPECT_EQ(onCrate->collision.rigidbody, nullptr) << "the ground is static";
    // In a Collision2D, rigidbody is the body of the other side and otherRigidbody the receiver's
    // own. The same crate body therefore shows up under different names in the two hits.
    EXPECT_EQ(onCrate->collision.otherRigidbody, &body);
    EXPECT_EQ(onGround->collision.rigidbody, &body);
    // Own velocity minus the other's, as they met.
    EXPECT_LT(onCrate->collision.relativeVelocity.y, -4.9f);
    EXPECT_GT(onGround->collision.relativeVelocity.y, 4.9f);
}

TEST_F(PhysicsContact, TriggerReachesBothSidesOnceAndDoesNotPush) {
    GameObject& star = scene.Make("star", {3, 0});
    scene.Circle(star, 0.5f, true);
    scene.Log(star);
    GameObject& ball = scene.Make("ball", {0, 0});
    auto& body = scene.Body(ball);
    scene.Circle(ball, 0.25f);
    scene.Log(ball);
    body.SetVelocity({10, 0});
    // At 0.2 a step, 30 steps take the ball to x = 6, out beyond the star's far edge at 3.5.
    // Overlapping and leaving must add no further enter.
    scene.Frames(30);
    ASSERT_EQ(scene.hits.size(), 2u);
    EXPECT_TRUE(scene.hits[0].trigger && scene.hits[1].trigger);
    const Hit* onBall = Find(scene.hits, "ball");
    const Hit* onStar = Find(scene.hits, "star");
    ASSERT_TRUE(onBall && onStar);
    EXPECT_EQ(onBall->other, "star");
    EXPECT_EQ(onStar->other, "ball");
    EXPECT_FLOAT_EQ(body.velocity().x, 10);
    EXPECT_GT(ball.transform().position().x, 5);
}

TEST_F(PhysicsContact, ACompoundBodyReportsOnThePartAndOnTheBodysObject) {
    // The cart has a body but no collider; its shape sits on the child. A contact of that shape is
    // reported to both objects.
    GameObject& cart = scene.Make("cart", {0, 0});
    auto& cartBody = scene.Body(cart);
    scene.Log(cart, "cart");
    GameObject& bumper = scene.Make("bumper", {0, 0}, 0, &cart.transform());
    bumper.transform().SetLocalPosition({1, 0, 0});
    auto& bumperShape = scene.Box(bumper, {0.5f, 2});
    scene.Log(bumper, "bumper");
    GameObject& wall = scene.Make("wall", {4, 0});
    scene.Box(wall, {1, 4});
    cartBody.SetVelocity({5, 0});
    scene.Frames(1);
    EXPECT_EQ(bumperShape.attachedRigidbody(), &cartBody);
    // The part rides on the body: a ray finds it where the body took it.
    RaycastHit2D hit = scene.engine.physics().Raycast({-5, 0}, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &bumperShape);
    // The bumper is 0.5 wide and sits 1 ahead of the cart, so its near face is at the cart's x + 1
    // - 0.25.
    EXPECT_NEAR(hit.point.x, cart.transform().position().x + 0.75f, 1e-4);

    // The bumper's front starts at 1.25 and the wall's face is at 3.5. Closing 2.25 at 0.1 a step
    // takes about 23 steps.
    scene.Frames(40);
    ASSERT_EQ(scene.Count("bumper"), 1);
    ASSERT_EQ(scene.Count("cart"), 1);
    // The wall has no log, so the list holds just these two hits, and their indices give the order
    // of dispatch.
    EXPECT_EQ(scene.hits[0].receiver, "bumper") << "the collider's object first";
    EXPECT_EQ(scene.hits[1].collision.otherCollider, &bumperShape);
    EXPECT_EQ(scene.hits[1].collision.otherRigidbody, &cartBody);
}

// What the first receiver does to its own side; the second receiver on the
// same object must then be skipped, the other side still served.
TEST_F(PhysicsContact, HandlersMaySwitchOffOrDestroyThingsDuringDispatch) {
    enum class Action { Deactivate, Destroy, DisableCollider, DisableBody };
    for (Action action :
         {Action::Deactivate, Action::Destroy, Action::DisableCollider, Action::DisableBody}) {
        Scene s;
        GameObject& block = s.Make("block", {2, 0});
        auto& blockBody = s.Body(block, RigidbodyType2D::Kinematic);
        auto& blockShape = s.Box(block, {1, 1});
        auto& first = s.Log(block, "first");
        s.Log(block, "second");
        first.react = [&](ContactLog&, const Collision2D*, Collider2D&) {
            switch (action) {
                case Action::Deactivate:
                    block.SetActive(false);
                    break;
                case Action::Destroy:
                    s.engine.Destroy(block);
                    break;
                case Action::DisableCollider:
                    blockShape.SetEnabled(false);
                    break;
                case Action::DisableBody:
                    // With the body alone switched off, the collider would stay as a static shape
                    // and the ray below would still find it, so the object goes inactive too.
                    blockBody.SetEnabled(false);
                    block.SetActive(false);
                    break;
            }
        };
        GameObject& ball = s.Make("ball", {0, 0});
        s.Body(ball).SetVelocity({10, 0});
        s.Circle(ball, 0.25f);
        s.Log(ball);
        s.Frames(20);
        EXPECT_EQ(s.Count("first"), 1) << static_cast<int>(action);
        EXPECT_EQ(s.Count("second"), 0) << static_cast<int>(action);
        EXPECT_EQ(s.Count("ball"), 1) << static_cast<int>(action);
        // At y = 0.4 the ray passes over the ball, whose top is at 0.25, but through the place of
        // the block, which reached up to 0.5. A hit could only be the block's.
        EXPECT_FALSE(s.engine.physics().Raycast({-5, 0.4f}, {1, 0}, 10)) << "gone from queries";
    }
}

TEST_F(PhysicsContact, AnObjectSwitchedOffByItsFirstCallbackMissesTheRestOfTheStep) {
    // The ball enters two stars in one step; on the first enter it leaves.
    for (float y : {-0.3f, 0.3f}) {
        // The stars lie evenly above and below the ball's path, so both overlaps begin in the same
        // step, once the ball passes x = 1.54. The result must not depend on which one is reported
        // first.
        GameObject& star = scene.Make(y < 0 ? "low star" : "high star", {2, y});
        scene.Circle(star, 0.3f, true);
        scene.Log(star);
    }
    GameObject& ball = scene.Make("ball", {0, 0});
    scene.Body(ball).SetVelocity({20, 0});
    scene.Circle(ball, 0.25f);
    scene.Log(ball).react = [&](ContactLog&, const Collision2D*, Collider2D&) {
        ball.SetActive(false);
    };
    scene.Frames(10);
    EXPECT_EQ(scene.Count("ball"), 1);
    EXPECT_EQ(scene.Count("low star"), 1) << "the other sides are still told";
    EXPECT_EQ(scene.Count("high star"), 1);
}

TEST_F(PhysicsContact, DestroyingTheOtherSideNowSkipsWhatWouldReachIt) {
    GameObject& mine = scene.Make("mine", {2, 0});
    scene.Box(mine, {1, 1}, true);
    scene.Log(mine, "mine");
    scene.Log(mine, "mine again");
    GameObject& ball = scene.Make("ball", {0, 0});
    scene.Body(ball).SetVelocity({10, 0});
    scene.Circle(ball, 0.25f);
    // A Ref turns false once its object is destroyed, so it can still be asked after the ball is
    // gone, where the plain reference could not be used.
    Ref<GameObject> ballRef(&ball);
    scene.Log(ball);
    // GetComponent gives the log added first, \"mine\", so \"mine again\" is the one still waiting
    // when the ball goes.
    mine.GetComponent<ContactLog>()->react = [&](ContactLog&, const Collision2D*,
                                                 Collider2D& other) {
        // The ball is gone before this call returns, so the dispatcher has to notice that the
        // collider it was about to pass on no longer exists. The ball's own count is left
        // unchecked.
        scene.engine.DestroyImmediate(other.gameObject());
    };
    scene.Frames(20);
    EXPECT_FALSE(ballRef);
    EXPECT_EQ(scene.Count("mine"), 1);
    EXPECT_EQ(scene.Count("mine again"), 0) << "no callback with a dead collider";
}

TEST_F(PhysicsContact, HandlersReadThePreStepVelocityUntilTheySetOne) {
    // A ball dropping onto the seam of two abutting boxes meets both in one
    // step. The first handler sees the velocity it struck with; if it sets a
    // new one, the second reads that.
    for (bool firstSets : {false, true}) {
        Scene s;
        // The boxes span -2 to 0 and 0 to 2, so their seam is at x = 0, right under the ball.
        for (float x : {-1.0f, 1.0f}) s.Box(s.Make(x < 0 ? "left" : "right", {x, 0}), {2, 1});
        GameObject& ball = s.Make("ball", {0, 1.2f});
        auto& body = s.Body(ball);
        body.isBullet = true;
        body.gravityScale = 0;
        s.Circle(ball, 0.25f);
        auto& log = s.Log(ball);
        int calls = 0;
        log.react = [&](ContactLog&, const Collision2D* c, Collider2D&) {
            // Reflecting (0, -20) about the upward normal gives (0, 20). The counter limits this
            // to the first call; a second reflection would turn the ball back down.
            if (++calls == 1 && firstSets)
                body.SetVelocity(Vec2::Reflect(body.velocity(), c->GetContact(0).normal));
        };
        body.SetVelocity({0, -20});
        s.Frames(5);
        ASSERT_EQ(s.Count("ball"), 2) << "both boxes in one step";
        // ContactLog stores the velocity before it runs the reaction, so the first hit shows -20
        // even when that same callback sets 20.
        EXPECT_FLOAT_EQ(s.hits[0].velocity.y, -20)
            << "what it struck with, not the solver's result";
        EXPECT_FLOAT_EQ(s.hits[1].velocity.y, firstSets ? 20 : -20);
        if (firstSets) {
            EXPECT_FLOAT_EQ(body.velocity().y, 20) << "what the game set stays";
        } else {
            EXPECT_NEAR(body.velocity().y, 0, 1e-3) << "otherwise the solver's velocity stays";
        }
        EXPECT_NEAR(s.hits[0].normal.y, 1, 1e-4);
    }
}

TEST_F(PhysicsContact, SwitchingBackOnReportsOverlapsAgain) {
    enum class Toggle { Collider, Body, Object, TriggerObject };
    for (Toggle toggle : {Toggle::Collider, Toggle::Body, Toggle::Object, Toggle::TriggerObject}) {
        Scene s;
        GameObject& zone = s.Make("zone", {0, 0});
        s.Box(zone, {4, 4}, true);
        s.Log(zone);
        GameObject& ball = s.Make("ball", {0, 0});
        auto& body = s.Body(ball);
        auto& shape = s.Circle(ball, 0.25f);
        // The ball starts inside the zone, so the first enter comes from an overlap that exists
        // from the start, not from movement.
        s.Frames(5);
        ASSERT_EQ(s.Count("zone"), 1);
        // Switches just one of the four things, so each way of ending and renewing the overlap is
        // tested alone. Frames run between off and on, and the zone must be told once more after
        // it.
        auto set = [&](bool on) {
            switch (toggle) {
                case Toggle::Collider:
                    shape.SetEnabled(on);
                    break;
                case Toggle::Body:
                    body.SetEnabled(on);
                    break;
                case Toggle::Object:
                    ball.SetActive(on);
                    break;
                case Toggle::TriggerObject:
                    zone.SetActive(on);
                    break;
            }
        };
        set(false);
        s.Frames(3);
        set(true);
        s.Frames(3);
        // With only its body off, the ball's collider lies there as a static
        // one: quiet, as static shapes that were not moved are.
        EXPECT_EQ(s.Count("zone"), 2) << static_cast<int>(toggle);
    }
}

TEST_F(PhysicsContact, ReshapingOrRetypingKeepsTouchingPairsQuiet) {
    // A pulsing trigger around a resting ball, and a kinematic block that
    // turns dynamic on its first hit and is then pushed: one enter each.
    GameObject& pulse = scene.Make("pulse", {0, 0});
    scene.Circle(pulse, 1, true);
    scene.Log(pulse);
    GameObject& resting = scene.Make("resting", {0, 0});
    scene.Body(resting);
    scene.Circle(resting, 0.25f);

    GameObject& block = scene.Make("block", {5, 5});
    auto& blockBody = scene.Body(block, RigidbodyType2D::Kinematic);
    scene.Box(block, {1, 1});
    // Changes the body's type in the middle of the dispatch. The pair goes on touching, so the
    // change must not bring a second enter.
    scene.Log(block).react = [&](ContactLog&, const Collision2D*, Collider2D&) {
        blockBody.SetBodyType(RigidbodyType2D::Dynamic);
    };
    GameObject& pusher = scene.Make("pusher", {3, 5});
    auto& pusherBody = scene.Body(pusher);
    pusherBody.mass = 10;
    scene.Circle(pusher, 0.25f);
    pusherBody.SetVelocity({5, 0});

    for (int i = 0; i < 40; ++i) {
        // The scale cycles through 1, 1.3, 1.6, 1.9 and 2.2, so the trigger's shape changes in
        // every frame yet never stops covering the ball of radius 0.25.
        const float s = 1 + 0.3f * static_cast<float>(i % 5);
        pulse.transform().SetLocalScale({s, s, 1});
        pusherBody.SetVelocity({5, 0});  // keeps pushing (a kinematic block stops it dead)
        scene.Frames(1);
    }
    EXPECT_EQ(scene.Count("pulse"), 1);
    EXPECT_EQ(scene.Count("block"), 1);
    EXPECT_EQ(blockBody.bodyType, RigidbodyType2D::Dynamic);
    // The pusher meets the block's face at 4.5 after about 13 steps. The remaining ones move the
    // block only if it really became dynamic.
    EXPECT_GT(block.transform().position().x, 5.5f) << "pushed along once dynamic";
}
