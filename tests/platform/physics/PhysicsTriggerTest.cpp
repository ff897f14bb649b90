#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

// Box2D pairs nothing without a dynamic body; the game still needs a block
// that a tween (or its own velocity) moves over a static star to collect it.
TEST(PhysicsTrigger, KinematicAndStaticMoversReachStaticTriggers) {
    enum class Mover {
        KinematicByTransform,
        KinematicByVelocity,
        TurningBlock,
        StaticByTransform,
        StaticBodyByTransform
    };
    for (Mover mover :
         {Mover::KinematicByTransform, Mover::KinematicByVelocity, Mover::TurningBlock,
          Mover::StaticByTransform, Mover::StaticBodyByTransform}) {
        Scene s;
        GameObject& star = s.Make("star", {0, 2});
        s.Circle(star, 0.3f, true);
        s.Log(star);
        GameObject& block = s.Make("block", {-3, 2});
        Rigidbody2D* body = nullptr;
        if (mover != Mover::StaticByTransform)
            body =
                &s.Body(block, mover == Mover::StaticBodyByTransform ? RigidbodyType2D::Static
                                                                     : RigidbodyType2D::Kinematic);
        GameObject* shapeHolder = &block;
        if (mover == Mover::TurningBlock) {
            // A bar on a pivot below the star, lying flat, turning up to it.
            block.transform().SetPosition({0, 0, 0});
            shapeHolder = &s.Make("bar", {0, 0}, 0, &block.transform());
            shapeHolder->transform().SetLocalPosition({1.5f, 0, 0});
            s.Box(*shapeHolder, {3, 0.4f});
        } else {
            s.Box(block, {1, 1});
        }
        s.Log(*shapeHolder, "block");
        if (mover == Mover::KinematicByVelocity) body->SetVelocity({5, 0});
        for (int i = 0; i < 60; ++i) {
            if (mover == Mover::TurningBlock) {
                block.transform().SetRotation(static_cast<float>(i) * 3);  // the tween's job
            } else if (mover != Mover::KinematicByVelocity) {
                block.transform().SetPosition({-3 + 0.1f * static_cast<float>(i), 2, 0});
            }
            s.Frames(1);
        }
        EXPECT_EQ(s.Count("star"), 1) << static_cast<int>(mover);
        EXPECT_EQ(s.Count("block"), 1) << static_cast<int>(mover);
        for (const Hit& h : s.hits) EXPECT_TRUE(h.trigger);
        for (const Hit& h : s.hits)
            EXPECT_EQ(h.other, h.receiver == "star" ? shapeHolder->name() : "star");
    }
}

TEST(PhysicsTrigger, WhatReportsWithoutADynamicBody) {
    Scene s;
    GameObject& wall = s.Make("wall", {0, 0});
    s.Box(wall, {1, 4});
    s.Log(wall);
    GameObject& fixedZone = s.Make("fixed zone", {0, 4});
    s.Box(fixedZone, {1, 1}, true);
    s.Log(fixedZone);

    // A sensor sweeping on a kinematic body, with a solid part of its own
    // that it must not report.
    GameObject& sweeper = s.Make("sweeper", {-3, 0});
    s.Body(sweeper, RigidbodyType2D::Kinematic).SetVelocity({5, 0});
    s.Box(sweeper, {0.5f, 0.5f}, true);
    s.Box(sweeper, {0.2f, 0.2f});
    s.Log(sweeper);
    // A static trigger moved through the static one.
    GameObject& movingZone = s.Make("moving zone", {-3, 4});
    s.Box(movingZone, {1, 1}, true);
    s.Log(movingZone);
    // Shapes lying on each other as built: a star on a ledge, a kinematic
    // gate standing in a zone.
    GameObject& ledge = s.Make("ledge", {0, -6});
    s.Box(ledge, {3, 1});
    s.Log(ledge);
    s.Circle(s.Make("star on the ledge", {0, -5.4f}), 0.3f, true);
    GameObject& gate = s.Make("gate", {4, -6});
    s.Body(gate, RigidbodyType2D::Kinematic);
    s.Box(gate, {1, 1});
    s.Log(gate);
    s.Box(s.Make("zone under the gate", {4, -6}), {2, 2}, true);
    for (int i = 0; i < 60; ++i) {
        movingZone.transform().SetPosition({-3 + 0.1f * static_cast<float>(i), 4, 0});
        s.Frames(1);
    }
    EXPECT_EQ(s.Count("ledge"), 0);
    EXPECT_EQ(s.Count("gate"), 0);
    EXPECT_EQ(s.Count("sweeper"), 1);
    EXPECT_EQ(s.Count("wall"), 1);
    EXPECT_EQ(s.Count("fixed zone"), 0);
    EXPECT_EQ(s.Count("moving zone"), 0);
}

TEST(PhysicsTrigger, ATriggerMovedOntoASleepingBodyWakesNothingButStillReports) {
    Scene s;
    s.engine.physics().SetGravity({0, -9.81f});
    s.Box(s.Make("ground", {0, 0}), {10, 1});
    GameObject& crate = s.Make("crate", {0, 1});
    auto& body = s.Body(crate);
    s.Box(crate, {1, 1});
    s.Log(crate);
    s.Frames(100);
    ASSERT_TRUE(body.IsSleeping());
    GameObject& zone = s.Make("zone", {5, 1});
    s.Body(zone, RigidbodyType2D::Kinematic);
    s.Box(zone, {1, 1}, true);
    for (int i = 0; i < 30; ++i) {
        zone.transform().SetPosition({5 - 0.2f * static_cast<float>(i), 1, 0});
        s.Frames(1);
    }
    ASSERT_EQ(s.Count("crate"), 2) << "the ground, then the zone";
    EXPECT_TRUE(s.hits[1].trigger);
    EXPECT_EQ(s.hits[1].other, "zone");
}
