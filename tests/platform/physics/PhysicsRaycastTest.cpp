/*
 * Checks ray and overlap queries, layer names, masks and the collision matrix, and how scale and
 * points shape colliders. Scenes are laid out so that each expected distance follows from box
 * edges and radii. Queries see a collider switched on or off at once, but a moved or resized one
 * only after a step or SyncTransforms, so the order of changes, frames and queries matters. Layer
 * settings live outside the Scene and are put back after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsTestKit.h"
#include "platform/core/FieldReader.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsRaycast : public ::testing::Test {
  protected:
    // Layer names and the matrix are reached through static functions and belong to no Scene.
    // Names given here would otherwise still be taken in the next test, where SetLayerName could
    // then fail.
    void TearDown() override { PhysicsLayers::ResetToDefaults(); }
    Scene scene;
};

}  // namespace

TEST_F(PhysicsRaycast, ClosestHitSkipsTriggersOffCollidersMaskedLayersAndTheShapeHoldingTheOrigin) {
    ASSERT_TRUE(PhysicsLayers::SetLayerName(8, "Hidden"));
    // Along +x from the origin: a box around the origin, a trigger, a switched
    // off collider, an inactive object, a box on a masked layer, the target.
    scene.Box(scene.Make("around", {0, 0}), {1, 1});
    scene.Box(scene.Make("trigger", {2, 0}), {0.5f, 0.5f}, true);
    auto& off = scene.Box(scene.Make("off", {3, 0}), {0.5f, 0.5f});
    off.SetEnabled(false);
    GameObject& inactive = scene.Make("inactive", {3.5f, 0});
    scene.Box(inactive, {0.5f, 0.5f});
    inactive.SetActive(false);
    GameObject& hidden = scene.Make("hidden", {4, 0});
    hidden.SetLayer(8);
    scene.Box(hidden, {0.5f, 0.5f});
    GameObject& ignored = scene.Make("ignored", {4.5f, 0});
    ignored.SetLayer(PhysicsLayers::kIgnoreRaycast);
    scene.Box(ignored, {0.5f, 0.5f});
    auto& target = scene.Box(scene.Make("target", {6, 0}), {1, 1});
    scene.Frames(1);

    PhysicsWorld& physics = scene.engine.physics();
    // Excluding layers means taking their bits out of the full mask; GetMask alone would select
    // just those two.
    const LayerMask mask =
        LayerMask::Everything().value & ~LayerMask::GetMask({"Hidden", "Ignore Raycast"}).value;
    RaycastHit2D hit = physics.Raycast({0, 0}, {1, 0}, 100, mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &target);
    EXPECT_NEAR(hit.point.x, 5.5f, 1e-4);
    EXPECT_NEAR(hit.point.y, 0, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4);
    // The target's near face is at 6 - 0.5 = 5.5, and fraction is that distance over the ray's
    // length: 5.5 / 100.
    EXPECT_NEAR(hit.fraction, 0.055f, 1e-5);

    // The default mask leaves out only "Ignore Raycast"; the direction need
    // not be normalized.
    hit = physics.Raycast({0, 0}, {7, 0});
    ASSERT_TRUE(hit);
    // With the default mask, the box on layer 8 is the first solid in the way, with its face at
    // 3.75.
    EXPECT_EQ(&hit.collider->gameObject(), &hidden);
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 5, mask)) << "the target is beyond the distance";

    // Switching things on again brings them back at once, no step needed.
    off.SetEnabled(true);
    hit = physics.Raycast({0, 0}, {1, 0}, 100, mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &off);
    inactive.SetActive(true);
    // This object stands in front of the inactive one, so it has to go before the ray can reach
    // the box at 3.5.
    off.gameObject().SetActive(false);
    hit = physics.Raycast({0, 0}, {1, 0}, 100, mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), &inactive);

    // A collider moved by code is seen where the last step left it, or at
    // once after SyncTransforms.
    target.transform().SetPosition({1.5f, 0, 0});
    inactive.SetActive(false);
    hidden.SetActive(false);
    // With the nearer boxes off or masked, the target is all that is left to hit. It still answers
    // from its old place, 5.5, until SyncTransforms puts its near face at 1.5 - 0.5 = 1.
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 100, mask).collider, &target);
    EXPECT_NEAR(physics.Raycast({0, 0}, {1, 0}, 100, mask).distance, 5.5f, 1e-4);
    physics.SyncTransforms();
    EXPECT_NEAR(physics.Raycast({0, 0}, {1, 0}, 100, mask).distance, 1.0f, 1e-4);

    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 0}, 100)) << "no direction, no ray";
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 0));
}

TEST_F(PhysicsRaycast, OverlapQueriesSeeSolidsAndTriggersOnRequest) {
    auto& solid = scene.Circle(scene.Make("solid", {0, 0}), 1);
    auto& trigger = scene.Box(scene.Make("trigger", {3, 0}), {2, 2}, true);
    PhysicsWorld& physics = scene.engine.physics();
    // No frame has run: colliders can be queried as soon as they are set up. The point is 0.71
    // from the centre, inside radius 1, while (0.8, 0.8) is 1.13 away.
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f}), &solid);
    EXPECT_EQ(physics.OverlapPoint({0.8f, 0.8f}), nullptr) << "outside the circle, inside its box";
    EXPECT_EQ(physics.OverlapPoint({3, 0}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({3, 0}, LayerMask::Everything(), true), &trigger);
    EXPECT_EQ(physics.OverlapCircle({1.4f, 0}, 0.5f), &solid);
    // The disc spans 1.1 to 2.1: clear of the solid, which ends at 1, but over the trigger, which
    // begins at 2. Null shows that triggers are left out unless asked for.
    EXPECT_EQ(physics.OverlapCircle({1.6f, 0}, 0.5f), nullptr);
    std::vector<Collider2D*> all;
    // From 0.5 to 2.5 the disc overlaps both shapes, and the return value is their count.
    EXPECT_EQ(physics.OverlapCircleAll({1.5f, 0}, 1, all, LayerMask::Everything(), true), 2);
    EXPECT_TRUE(solid.OverlapPoint({0, 0.9f}));
    solid.SetEnabled(false);
    EXPECT_FALSE(solid.OverlapPoint({0, 0.9f}));
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsRaycast, LayerNamesAndTheCollisionMatrix) {
    EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Water"), 4);
    EXPECT_EQ(PhysicsLayers::NameToLayer("UI"), 5);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Nope"), -1);
    EXPECT_EQ(PhysicsLayers::NameToLayer(""), -1);
    EXPECT_EQ(PhysicsLayers::LayerToName(3), "");
    EXPECT_EQ(PhysicsLayers::LayerToName(40), "");
    // Layers are bits of a 32 bit mask, so 31 is the highest index.
    EXPECT_FALSE(PhysicsLayers::SetLayerName(32, "Far"));
    EXPECT_FALSE(PhysicsLayers::SetLayerName(9, "Water")) << "a name belongs to one layer";
    EXPECT_TRUE(PhysicsLayers::SetLayerName(9, "Ball"));
    EXPECT_EQ(LayerMask::NameToLayer("Ball"), 9);
    // Default is bit 0 and Water bit 4, which makes 17. An unknown name adds no bit.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Nope"}).value, 0b10001u);

    PhysicsLayers::SetLayerCollision(9, 4, false);
    EXPECT_FALSE(PhysicsLayers::GetLayerCollision(4, 9)) << "the matrix is symmetric";
    EXPECT_TRUE(PhysicsLayers::GetLayerCollision(9, 9));
    // Every bit is set but that of layer 4: a layer collides with all others until a pair is
    // switched off.
    EXPECT_EQ(PhysicsLayers::CollisionMask(9), ~(1u << 4));
}

TEST_F(PhysicsRaycast, LayerMaskReadsNumbersNamesAndListsFromLevelFiles) {
    struct Case {
        const char* json;
        uint32_t expected;
        const char* error;  // a part of the message, or null
    };
    const Case cases[] = {
        {R"({"mask": 17})", 17, nullptr},
        {R"({"mask": ["Default", "Water"]})", 0b10001, nullptr},
        {R"({"mask": "UI"})", 1u << 5, nullptr},
        {R"({"mask": "Everything"})", ~0u, nullptr},
        {R"({"mask": "Nothing"})", 0, nullptr},
        {R"({"mask": ["Default", "Lava"]})", 1234, "no layer is named \"Lava\""},
        {R"({"mask": [3]})", 1234, "expected a layer name"},
        {R"({"mask": true})", 1234, "expected a layer mask"},
        {R"({"mask": -1})", 1234, "unsigned"},
    };
    for (const Case& c : cases) {
        const nlohmann::json j = nlohmann::json::parse(c.json);
        // The reader is given a pointer to the JSON value, so that value has to outlive it.
        FieldReader reader("Level_1.json", &j, "/objects/0");
        // 1234 is none of the valid results, so a failed read that wrote to the mask would show.
        LayerMask mask{1234};
        reader("mask", mask);
        if (c.error) {
            ASSERT_EQ(reader.errors().size(), 1u) << c.json;
            const std::string error = reader.errors()[0].ToString();
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_NE(error.find("Level_1.json"), std::string::npos);
            EXPECT_EQ(mask.value, c.expected) << "a bad value leaves the mask as it was";
        } else {
            EXPECT_TRUE(reader.ok()) << c.json;
            EXPECT_EQ(mask.value, c.expected) << c.json;
        }
    }
}

TEST_F(PhysicsRaycast, LayerMatrixAndLayerChangesFilterContactsAtRunTime) {
    ASSERT_TRUE(PhysicsLayers::SetLayerName(10, "Ghost"));
    ASSERT_TRUE(PhysicsLayers::SetLayerName(11, "Ground"));
    scene.engine.physics().SetGravity({0, -9.81f});
    GameObject& ground = scene.Make("ground", {0, 0});
    ground.SetLayer(11);
    scene.Box(ground, {20, 1});
    // The return type is spelled out because a lambda would otherwise deduce a plain GameObject
    // and return by value, not the object in the scene.
    auto drop = [&](const char* name, float x) -> GameObject& {
        GameObject& o = scene.Make(name, {x, 2});
        scene.Body(o);
        scene.Box(o, {1, 1});
        return o;
    };
    GameObject& ghost = drop("ghost", -3);
    ghost.SetLayer(10);
    GameObject& solid = drop("solid", 0);
    GameObject& turncoat = drop("turncoat", 3);
    scene.Frames(60);  // all three land and rest on the ground
    // The ground's top is at 0.5 and the box is half a unit from centre to edge, so it rests at y
    // = 1. Contacts must exist before the changes below, or dropping them would go untested.
    ASSERT_NEAR(ghost.transform().position().y, 1.0f, 0.03f);
    // Changing the matrix or an object's layer drops contacts that exist.
    PhysicsLayers::SetLayerCollision(10, 11, false);
    // The two fall for different reasons: the ghost because its layer pair was switched off, this
    // one because it moves to a layer for which the pair is already off.
    turncoat.SetLayer(10);
    scene.Frames(60);
    EXPECT_LT(ghost.transform().position().y, -2) << "falls through the ground";
    EXPECT_LT(turncoat.transform().position().y, -2);
    EXPECT_NEAR(solid.transform().position().y, 1.0f, 0.03f) << "rests on the ground";
}

TEST_F(PhysicsRaycast, CollidersTakeTheirObjectsWorldScale) {
    GameObject& parent = scene.Make("parent", {0, 0});
    parent.transform().SetLocalScale({1.5f, 1.5f, 1});
    GameObject& ball = scene.Make("ball", {0, 0}, 0, &parent.transform());
    // World scale is the product along the parents: 2 * 1.5 = 3 in x and 1 * 1.5 = 1.5 in y.
    ball.transform().SetLocalScale({2, 1, 1});
    scene.Circle(ball, 0.5f);
    GameObject& box = scene.Make("box", {10, 0});
    box.transform().SetLocalScale({2, 0.5f, 1});
    auto& boxCollider = scene.Box(box, {1, 1});
    GameObject& tri = scene.Make("tri", {0, 10});
    auto& poly = tri.AddComponent<PolygonCollider2D>();
    // Not convex: the middle point is inside; the hull is the triangle.
    poly.points = {{-1, 0}, {1, 0}, {0, 0.2f}, {0, 1}};
    scene.Frames(1);

    PhysicsWorld& physics = scene.engine.physics();
    // Gives -1 for a miss, so a result below 0 means that nothing was hit within 8 units.
    auto distanceFrom = [&](Vec2 origin, Vec2 dir) {
        RaycastHit2D h = physics.Raycast(origin, dir, 8);
        return h ? h.distance : -1.0f;
    };
    // A circle takes the larger scale: radius 0.5 * 2 * 1.5.
    EXPECT_NEAR(distanceFrom({0, -5}, {0, 1}), 5 - 1.5f, 1e-4);
    EXPECT_NEAR(distanceFrom({5, 0}, {1, 0}), 5 - 1.0f, 1e-4);
    // The box is 1 * 0.5 high, so its lower face is 0.25 below the centre.
    EXPECT_NEAR(distanceFrom({10, -5}, {0, 1}), 5 - 0.25f, 1e-4);
    EXPECT_NEAR(distanceFrom({0, 5}, {0, 1}), 5, 1e-4) << "the triangle's base";
    EXPECT_NEAR(distanceFrom({0, 15}, {0, -1}), 4, 1e-4) << "the hull's top";

    // Changes of scale and size count from the next step.
    box.transform().SetLocalScale({2, 2, 1});
    boxCollider.size = {1, 2};
    scene.Frames(1);
    // Size and scale multiply: 2 * 2 = 4 high, so the lower face is now 2 below the centre.
    EXPECT_NEAR(distanceFrom({10, -5}, {0, 1}), 5 - 2.0f, 1e-4);

    // Too many points, or none: no shape, no crash.
    poly.points.assign(9, Vec2{});
    scene.Frames(1);
    // From y = 15 the ray ends at y = 7, far above the ball, so with the triangle gone there is
    // nothing else for it to hit.
    EXPECT_LT(distanceFrom({0, 15}, {0, -1}), 0);
    // Three points on one line enclose no area, so they give no shape either.
    poly.points = {{0, 0}, {1, 0}, {2, 0}};  // flat
    scene.Frames(1);
    EXPECT_LT(distanceFrom({0, 15}, {0, -1}), 0);
}
