/*
 * Checks how rigidbodies and transforms drive one another: which side gives way when code moves an
 * object, when the simulation moves it, and when the body is switched off, retyped or copied.
 * Tests build objects through the shared Scene, run whole frames of one 0.02 s step each, then
 * compare poses and velocities with expected numbers. Setters and plain fields may be used before
 * a body is simulated. A field assigned later counts from the next step, so tests run a frame
 * before relying on it.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/HingeJoint2D.h"

using namespace engine;
using namespace physics_test;

TEST(PhysicsBody, DynamicBodiesDriveTransformsAndCodeMovesTeleportThem) {
    Scene s;
    s.engine.physics().SetGravity({0, -10});
    GameObject& level = s.Make("level", {2, 1}, 90);
    GameObject& crate = s.Make("crate", {0, 0}, 0, &level.transform());
    // SetPosition works in world space, so under a parent at (2, 1) turned by 90 degrees the crate
    // still starts at (5, 5).
    crate.transform().SetPosition({5, 5, 3});
    auto& body = s.Body(crate);
    s.Box(crate, {1, 1});
    s.Frames(10);
    const Vec3 p = crate.transform().position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_LT(p.y, 4.9f);
    EXPECT_NEAR(p.z, 3, 1e-5) << "depth is the transform's own";
    EXPECT_NEAR(body.position().y, p.y, 1e-4);
    EXPECT_NEAR(crate.transform().rotation(), 0, 1e-3) << "world pose under a turned parent";
    // Ten steps at gravity -10 add -0.2 each, so this is about -2. It is kept because the teleport
    // below must not reset it.
    const float fallSpeed = body.velocity().y;
    EXPECT_LT(fallSpeed, -1.5f);

    crate.transform().SetPosition({-4, 20, 3});
    crate.transform().SetRotation(30);
    s.Frames(1);
    EXPECT_NEAR(body.position().x, -4, 1e-4);
    // A step adds gravity to the velocity first and then moves by the new velocity. From -2 that
    // is -2.2 * 0.02 = -0.044, so the body ends at 19.956; a teleport that cleared the velocity
    // would give 19.996.
    EXPECT_NEAR(body.position().y, 20 + (fallSpeed - 0.2f) * 0.02f, 1e-3)
        << "teleported, still falling";
    EXPECT_NEAR(body.rotation(), 30, 1e-3);
    EXPECT_NEAR(crate.transform().position().y, body.position().y, 1e-4);

    // Moving the parent carries the body along too.
    level.transform().SetPosition({12, 1, 0});
    s.Frames(1);
    // The crate keeps its local pose, so the parent's shift from x = 2 to x = 12 takes it from -4
    // to 6.
    EXPECT_NEAR(body.position().x, 6, 1e-3);
}

TEST(PhysicsBody, KinematicAndStaticBodiesFollowTransformsOrTheirVelocity) {
    Scene s;
    GameObject& carrier = s.Make("carrier", {0, 0});
    GameObject& lift = s.Make("lift", {1, 0}, 0, &carrier.transform());
    auto& liftBody = s.Body(lift, RigidbodyType2D::Kinematic);
    s.Box(lift, {2, 0.2f});
    GameObject& post = s.Make("post", {5, 0});
    auto& postBody = s.Body(post, RigidbodyType2D::Static);
    s.Box(post, {0.2f, 2});
    GameObject& belt = s.Make("belt", {0, -3});
    auto& beltBody = s.Body(belt, RigidbodyType2D::Kinematic);
    s.Box(belt, {1, 0.2f});
    beltBody.SetVelocity({2, 0});
    beltBody.SetAngularVelocity(90);
    s.Frames(1);

    carrier.transform().SetPosition({0, 3, 0});  // a tween moving a parent
    post.transform().SetPosition({6, 0, 0});
    s.Frames(1);
    EXPECT_NEAR(liftBody.position().y, 3, 1e-5);
    EXPECT_NEAR(postBody.position().x, 6, 1e-5);
    // The ray runs up x = 6 from y = -5 to y = 5. The post is only 0.2 wide, so a shape left
    // behind at x = 5 would be missed.
    EXPECT_TRUE(s.engine.physics().Raycast({6, -5}, {0, 1}, 10)) << "the shape went along";
    s.Frames(49);
    // 51 steps of 0.02 s: a kinematic body's velocity writes back.
    EXPECT_NEAR(belt.transform().position().x, 51 * 0.02f * 2, 1e-3);
    EXPECT_NEAR(belt.transform().rotation(), 51 * 0.02f * 90, 1e-2);
}

TEST(PhysicsBody, ValuesSetBeforeTheBodyExistsApplyWhenItIsMade) {
    Scene s;
    GameObject& ball = s.Make("ball", {0, 0});
    // Switched off before the body is added, so the values below are set on a body that is not
    // simulated yet and must be held until the object goes active.
    ball.SetActive(false);
    auto& body = s.Body(ball);
    s.Circle(ball, 0.5f);
    body.gravityScale = 0;
    // Drag would wear the spin down, and 45 is expected unchanged after ten steps.
    body.angularDrag = 0;
    body.SetVelocity({3, 0});
    body.SetAngularVelocity(45);
    EXPECT_FALSE(body.simulated());
    EXPECT_FLOAT_EQ(body.velocity().x, 3);
    s.engine.physics().SetGravity({0, -10});
    ball.SetActive(true);
    s.Frames(10);
    // Ten steps of 0.02 s at speed 3 make 0.6. The ten after the off and on make another 0.6,
    // which a lost velocity would not.
    EXPECT_NEAR(ball.transform().position().x, 0.6f, 1e-4);
    EXPECT_NEAR(ball.transform().position().y, 0, 1e-6) << "no gravity for this one";
    EXPECT_NEAR(body.angularVelocity(), 45, 1e-3);

    // Off and on again, the body keeps going as it went.
    ball.SetActive(false);
    ball.SetActive(true);
    s.Frames(10);
    EXPECT_NEAR(ball.transform().position().x, 1.2f, 1e-4);
}

TEST(PhysicsBody, BodyTypeAndFieldsChangeAtRunTime) {
    Scene s;
    s.engine.physics().SetGravity({0, -10});
    GameObject& block = s.Make("block", {0, 0});
    auto& body = s.Body(block, RigidbodyType2D::Kinematic);
    s.Box(block, {1, 1});
    s.Frames(10);
    EXPECT_FLOAT_EQ(block.transform().position().y, 0);
    body.SetBodyType(RigidbodyType2D::Dynamic);
    s.Frames(10);
    // Ten steps from rest fall 0.004 * (1 + 2 + ... + 10) = 0.22, well past the bound.
    EXPECT_LT(block.transform().position().y, -0.1f);
    body.gravityScale = 0;  // a plain assignment applies at the next step
    const Vec2 v = body.velocity();
    s.Frames(5);
    EXPECT_NEAR(body.velocity().y, v.y, 1e-5);
}

TEST(PhysicsBody, MassSetsHowHardABodyIsToMove) {
    Scene s;
    GameObject& light = s.Make("light", {0, 0});
    auto& lightBody = s.Body(light);
    s.Box(light, {3, 3});  // large but light
    lightBody.mass = 0.5f;
    GameObject& heavy = s.Make("heavy", {10, 0});
    auto& heavyBody = s.Body(heavy);
    s.Box(heavy, {0.5f, 0.5f});
    heavyBody.mass = 4;
    // Mass is a plain field, taken over at a step, so a frame has to run before the impulses. The
    // velocities are then read with no step between: an impulse counts at once, as impulse / mass,
    // 1 / 0.5 = 2 and 1 / 4 = 0.25.
    s.Frames(1);
    lightBody.AddForce({1, 0}, ForceMode2D::Impulse);
    heavyBody.AddForce({1, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(lightBody.velocity().x, 2, 1e-4);
    EXPECT_NEAR(heavyBody.velocity().x, 0.25f, 1e-5);
}

TEST(PhysicsBody, TheSimulationCapsSpeedAtTheDocumentedLimit) {
    EXPECT_FLOAT_EQ(PhysicsWorld::kMaxSpeed, 100);
    for (float speed : {100.0f, 150.0f}) {
        Scene s;
        GameObject& ball = s.Make("ball", {0, 0});
        auto& body = s.Body(ball);
        body.isBullet = true;
        s.Circle(ball, 0.25f);
        body.SetVelocity({speed, 0});  // 150 logs a warning
        s.Frames(1);
        // Both speeds must give 100 * 0.02 = 2. Without the cap, 150 would carry the ball to 3.
        EXPECT_NEAR(ball.transform().position().x, 2.0f, 1e-4) << speed;
    }
}

TEST(PhysicsBody, MovePositionSweepsAKinematicBodyThere) {
    Scene s;
    GameObject& paddle = s.Make("paddle", {0, 0});
    auto& body = s.Body(paddle, RigidbodyType2D::Kinematic);
    s.Box(paddle, {1, 1});
    // To get there in one step the body needs a velocity of 0.5 / 0.02 = 25 in x. If that outlived
    // the step, the second frame would carry the paddle on to x = 1.
    body.MovePosition({0.5f, 0.25f});
    s.Frames(1);
    EXPECT_NEAR(paddle.transform().position().x, 0.5f, 1e-5);
    EXPECT_NEAR(paddle.transform().position().y, 0.25f, 1e-5);
    EXPECT_NEAR(body.velocity().x, 0, 1e-6) << "the move's velocity ends with the step";
    s.Frames(1);
    EXPECT_NEAR(paddle.transform().position().x, 0.5f, 1e-5);
}

TEST(PhysicsBody, HingeKeepsABodyPinned) {
    // World leaves connectedBody unset, so the pin is a fixed point. The other two pin the arm to
    // the carrier, which either moves or is destroyed halfway through.
    enum class Pin { World, MovingCarrier, CarrierDestroyed };
    for (Pin pin : {Pin::World, Pin::MovingCarrier, Pin::CarrierDestroyed}) {
        Scene s;
        s.engine.physics().SetGravity({0, -9.81f});
        GameObject& carrier = s.Make("carrier", {1, 0});
        auto& carrierBody = s.Body(carrier, RigidbodyType2D::Kinematic);
        GameObject& arm = s.Make("arm", {0, 0});
        s.Body(arm);
        s.Box(arm, {2, 0.2f});
        auto& hinge = arm.AddComponent<HingeJoint2D>();
        // The anchor is in the arm's own space and falls on the carrier's position, so all three
        // cases start with the pin at the same world point.
        hinge.anchor = {1, 0};  // the arm's right end, at (1, 0)
        if (pin != Pin::World) hinge.connectedBody = &carrierBody;
        Ref<GameObject> carrierRef(&carrier);
        for (int i = 0; i < 100; ++i) {
            if (pin == Pin::MovingCarrier)
                carrier.transform().SetPosition({1, 0.02f * static_cast<float>(i), 0});
            // Half the run is left after this, enough for the arm to fall away if the joint went
            // with the carrier. The hinge has to stay connected and hold at (1, 0).
            if (pin == Pin::CarrierDestroyed && i == 50) s.engine.Destroy(carrier);
            s.Frames(1);
        }
        ASSERT_TRUE(hinge.isConnected()) << static_cast<int>(pin);
        const Vec2 end = arm.transform().TransformPoint(hinge.anchor);
        // The carrier's last position is set at i = 99: 0.02 * 99 = 1.98.
        const Vec2 expected = pin == Pin::MovingCarrier ? Vec2{1, 1.98f} : Vec2{1, 0};
        EXPECT_NEAR(end.x, expected.x, 0.02f) << static_cast<int>(pin);
        EXPECT_NEAR(end.y, expected.y, 0.02f) << static_cast<int>(pin);
        EXPECT_GT(std::fabs(arm.transform().rotation()), 30) << "it swung about the pin";
        EXPECT_EQ(static_cast<bool>(carrierRef), pin != Pin::CarrierDestroyed);
    }
}

TEST(PhysicsBody, CopiesMadeByInstantiateGetBodiesOfTheirOwn) {
    Scene s;
    s.engine.physics().SetGravity({0, -10});
    // Made directly rather than by the engine, so it is only a source of field values for
    // Instantiate.
    GameObject tmpl("Crate");
    auto& templateBody = tmpl.AddComponent<Rigidbody2D>();
    templateBody.gravityScale = 0.5f;
    tmpl.AddComponent<BoxCollider2D>().size = {2, 1};
    tmpl.AddComponent<HingeJoint2D>().anchor = {1, 0};
    GameObject& a = s.engine.Instantiate(tmpl);
    // No connected body is set, so each copy hangs from a world point. Moving it before its first
    // frame puts that pin where the copy is, not at the template's place.
    a.transform().SetPosition({-5, 0, 0});
    s.Frames(5);
    // Copying a live, moving object copies its fields, not its body.
    GameObject& b = s.engine.Instantiate(a);
    b.transform().SetPosition({5, 0, 0});
    s.Frames(20);
    EXPECT_FALSE(templateBody.simulated()) << "templates never simulate";
    for (GameObject* o : {&a, &b}) {
        auto* body = o->GetComponent<Rigidbody2D>();
        EXPECT_TRUE(body->simulated());
        EXPECT_FLOAT_EQ(body->gravityScale, 0.5f);
        EXPECT_TRUE(o->GetComponent<HingeJoint2D>()->isConnected());
    }
    // The point is given in b's own space, halfway to the pin, so it stays inside the 2 by 1 box
    // however far b has swung. A copy without a shape of its own would return null here.
    EXPECT_NE(s.engine.physics().OverlapPoint(b.transform().TransformPoint({0.5f, 0})), nullptr);
    EXPECT_GT(std::fabs(b.transform().rotation()), 10) << "swinging about its own pin";
}
