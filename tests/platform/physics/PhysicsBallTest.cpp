/*
 * Runs a ball at the engine's top speed through physics scenes and checks that results repeat
 * exactly and that the ball neither escapes nor slows down. Small components supply the game side:
 * bouncing, collecting and turning, all acting from inside physics callbacks or fixed steps.
 * BuildWalls and MakeBall set up the arena for both tests. The scripted level boils its final
 * state and its contact log down to one hash, so two runs can be compared bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "PhysicsTestKit.h"
#include "platform/physics/HingeJoint2D.h"

using namespace engine;
using namespace physics_test;

namespace {

// The ball's rule, as the game will have it: reflect the velocity it struck
// with about the contact normal, keeping its speed.
class Bouncer : public Component {
    KV_COMPONENT(Bouncer)
  public:
    float speed = PhysicsWorld::kMaxSpeed;
    int bounces = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // This is the receiver's own body, the ball; the walls it strikes have no body.
        Rigidbody2D* body = c.otherRigidbody;
        const Vec2 v = body->velocity();
        const Vec2 n = c.GetContact(0).normal;
        // A negative value means the ball is moving into the surface. With v = (3, -4) and n = (0,
        // 1), d is -4 and the result is (3, 4). Reflecting a ball that already leaves would send
        // it back into the wall.
        const float d = Vec2::Dot(v, n);
        // Already leaving (the second box of a seam): keep what it has.
        const Vec2 out = d < 0 ? v - 2 * d * n : v;
        // Scaling to the full speed each time keeps small losses from adding up over many bounces.
        body->SetVelocity(out.Normalized() * speed);
        ++bounces;
    }
};

// Collects itself on the first touch.
class Star : public Component {
    KV_COMPONENT(Star)
  public:
    int* collected = nullptr;
    void OnTriggerEnter2D(Collider2D&) override {
        // The pointer must be set before the first touch. Switching the object off right here
        // keeps a star from being counted again.
        ++*collected;
        gameObject().SetActive(false);
    }
};

// Turns its object a little every fixed step, as a rotation tween would.
class Spinner : public Component {
    KV_COMPONENT(Spinner)
  public:
    float degreesPerStep = 2;
    void FixedUpdate() override { transform().Rotate(degreesPerStep); }
};

// A closed box of inner half-size h, with walls built of 2-unit pieces so
// that the ball meets plenty of seams.
void BuildWalls(Scene& s, float h) {
    // Pieces are centred two units apart, so h must be a whole number for the row to end flush
    // with the corner. For h = 6 the centres run from -5 to 5, six pieces covering -6 to 6. The
    // small slack keeps the last piece if x comes out slightly too large.
    for (float x = -h + 1; x <= h - 1 + 1e-3f; x += 2) {
        s.Box(s.Make("floor", {x, -h - 0.5f}), {2, 1});
        s.Box(s.Make("ceiling", {x, h + 0.5f}), {2, 1});
    }
    // The side walls start and end one piece further out, so they overlap the floor and ceiling
    // rows and close the corners.
    for (float y = -h - 1; y <= h + 1 + 1e-3f; y += 2) {
        s.Box(s.Make("left", {-h - 0.5f, y}), {1, 2});
        s.Box(s.Make("right", {h + 0.5f, y}), {1, 2});
    }
}

GameObject& MakeBall(Scene& s, Vec2 at, float degrees) {
    GameObject& ball = s.Make("ball", at);
    auto& body = s.Body(ball);
    body.isBullet = true;
    // Without gravity only contacts can change the velocity, which the speed check depends on.
    body.gravityScale = 0;
    body.angularDrag = 0;
    s.Circle(ball, 0.25f);
    ball.AddComponent<Bouncer>();
    const float r = degrees * Mathf::Deg2Rad;
    body.SetVelocity(Vec2{std::cos(r), std::sin(r)} * PhysicsWorld::kMaxSpeed);
    return ball;
}

// Folds bytes in one at a time by XOR and multiplication, so order matters as well as content.
// Floats go in as raw bytes, which tells apart even 0.0 and -0.0, equal under ==.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Float(float f) { Bytes(&f, sizeof f); }
    void Text(const std::string& s) { Bytes(s.data(), s.size()); }
};

struct RunResult {
    uint64_t hash = 0;
    int bounces = 0;
    int collected = 0;
    size_t events = 0;
};

// A fixed scripted level: the fast ball, falling crates, stars, a turning
// block, a pendulum and a push block that turns dynamic when hit.
RunResult RunScriptedLevel() {
    Scene s;
    s.engine.physics().SetGravity({0, -9.81f});
    BuildWalls(s, 6);
    GameObject& ball = MakeBall(s, {-4, -3}, 37);
    s.Log(ball);
    for (int i = 0; i < 8; ++i) {
        GameObject& crate = s.Make(
            "crate", {-4.5f + 1.2f * static_cast<float>(i), 2 + 0.3f * static_cast<float>(i % 3)},
            static_cast<float>(i) * 11);
        s.Body(crate).mass = 0.5f;
        s.Box(crate, {0.8f, 0.8f});
        s.Log(crate);
    }
    int collected = 0;
    for (int i = 0; i < 5; ++i) {
        GameObject& star = s.Make("star", {-3 + 1.5f * static_cast<float>(i), -1});
        s.Circle(star, 0.3f, true);
        star.AddComponent<Star>().collected = &collected;
    }
    GameObject& pivot = s.Make("pivot", {2, -3});
    s.Body(pivot, RigidbodyType2D::Kinematic);
    pivot.AddComponent<Spinner>();
    // The bar has a collider but no body of its own, so it turns with the kinematic pivot. Centred
    // one unit out and two units long, it reaches from the pivot to a distance of 2.
    GameObject& bar = s.Make("bar", {0, 0}, 0, &pivot.transform());
    bar.transform().SetLocalPosition({1, 0, 0});
    s.Box(bar, {2, 0.3f});
    GameObject& pendulum = s.Make("pendulum", {-2, 4});
    s.Body(pendulum);
    s.Box(pendulum, {0.3f, 2});
    pendulum.AddComponent<HingeJoint2D>().anchor = {0, 1};
    pendulum.transform().SetRotation(60);
    GameObject& push = s.Make("push", {4, 0});
    auto& pushBody = s.Body(push, RigidbodyType2D::Kinematic);
    s.Box(push, {1, 1});
    // The body type changes inside the contact callback, so the run also covers a change made
    // while contacts are being reported.
    s.Log(push).react = [&](ContactLog&, const Collision2D*, Collider2D&) {
        pushBody.SetBodyType(RigidbodyType2D::Dynamic);
    };

    // At 0.02 s a frame this is six seconds.
    s.Frames(300);

    RunResult r;
    Hasher h;
    // Objects are hashed in the order they are visited, so that order must repeat between runs
    // too.
    s.engine.ForEachObject([&](GameObject& o) {
        h.Text(o.name());
        const Vec3 p = o.transform().position();
        h.Float(p.x);
        h.Float(p.y);
        h.Float(o.transform().rotation());
        const bool active = o.activeSelf();
        h.Bytes(&active, sizeof active);
        if (auto* rb = o.GetComponent<Rigidbody2D>()) {
            h.Float(rb->velocity().x);
            h.Float(rb->velocity().y);
            h.Float(rb->angularVelocity());
        }
    });
    // The contact log adds the path to the hash: two runs that end alike but touched things
    // differently still get different values.
    for (const Hit& hit : s.hits) {
        h.Text(hit.receiver);
        h.Text(hit.other);
        h.Float(hit.normal.x);
        h.Float(hit.normal.y);
        h.Float(hit.point.x);
        h.Float(hit.point.y);
    }
    r.hash = h.h;
    r.bounces = ball.GetComponent<Bouncer>()->bounces;
    r.collected = collected;
    r.events = s.hits.size();
    return r;
}

}  // namespace

TEST(PhysicsDeterminism, AScriptedLevelGivesTheSameStateBitForBit) {
    const RunResult first = RunScriptedLevel();
    const RunResult second = RunScriptedLevel();
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.events, second.events);
    // Not a vacuous run: the ball bounced, collected and hit things.
    EXPECT_GT(first.bounces, 10);
    EXPECT_GT(first.collected, 0);
    EXPECT_GT(first.events, 20u);
}

TEST(PhysicsBallBox, AFullSpeedBallStaysInsideAClosedBoxAtManyAngles) {
    constexpr float kHalf = 5;
    constexpr float kRadius = 0.25f;
    for (int k = 0; k < 36; ++k) {
        // The angles are 3, 13 and so on up to 353 degrees, so no run starts parallel to a wall.
        const float angle = 3.0f + 10.0f * static_cast<float>(k);
        Scene s;
        BuildWalls(s, kHalf);
        GameObject& ball = MakeBall(s, {0.3f, -0.2f}, angle);
        auto& body = *ball.GetComponent<Rigidbody2D>();
        float worst = 0;
        float slowest = PhysicsWorld::kMaxSpeed;
        for (int frame = 0; frame < 500; ++frame) {  // 10 seconds
            s.Frames(1);
            const Vec3 p = ball.transform().position();
            // Tracks the centre's largest distance from the middle on either axis after every
            // frame, so a brief escape counts even if the ball comes back.
            worst = std::max({worst, std::fabs(p.x), std::fabs(p.y)});
            slowest = std::min(slowest, body.velocity().Magnitude());
        }
        // The centre can come no closer to a wall than the radius, so the limit is 5 - 0.25 =
        // 4.75, plus 0.02 for contact overlap.
        EXPECT_LT(worst, kHalf - kRadius + 0.02f) << "left the box at " << angle << " degrees";
        EXPECT_GT(slowest, 0.99f * PhysicsWorld::kMaxSpeed)
            << "lost speed at " << angle << " degrees";
        // Guards against a ball that stays inside merely because it hardly touches the walls.
        EXPECT_GT(ball.GetComponent<Bouncer>()->bounces, 60) << angle;
    }
}
