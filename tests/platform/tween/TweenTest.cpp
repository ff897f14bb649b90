/*
 * Checks the tween system from a tween's first read of its start value to its last write,
 * including delays, easing, loops, paths, punches, kills, callbacks and stale handles. Tests on
 * the fixture mostly step a whole Engine in fixed frames; the others call Update on a bare
 * TweenManager with chosen deltas, so the expected numbers can be worked out by hand. Creating a
 * tween returns a handle, and the tests steer and question the tween through it. A finished tween
 * must leave exactly the requested number, so end values are mostly compared with EXPECT_EQ, while
 * values on the way get a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteRendererTweens.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

using namespace engine;

namespace {

// Members are initialised in declaration order: the engine has to exist before the manager
// reference is taken from it, and the object before its transform. Reordering them would bind
// references through something not yet built.
struct TweenTest : ::testing::Test {
    Engine engine;
    TweenManager& tw = engine.tweens();
    GameObject& object = engine.CreateGameObject("o");
    Transform& t = object.transform();

    // The default step makes 50 frames a second, so 25 frames are half a second of game time.
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.RunFrame(dt);
    }
};

// A float driven through a value tween.
struct Value {
    // The tween's getter and setter capture this, so a Value must stay at its address for as long
    // as its tween can run.
    float v = 0;
    // Counts setter calls, which tells a tween that has not advanced from one that wrote the value
    // already there.
    int sets = 0;
    TweenHandle To(TweenManager& m, float to, float duration) {
        return m.To([this] { return v; },
                    [this](float x) {
                        v = x;
                        ++sets;
                    },
                    to, duration);
    }
};

}  // namespace

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheLastFrameLandsExactlyOnTheEnd) {
    int completes = 0;
    TweenHandle h = tw.Move(t, {1.1f, -2.3f, 0.7f}, 0.5f).OnComplete([&] { ++completes; });
    Frames(12);  // 0.24 s: OutQuad(0.48) = 1 - 0.52^2
    EXPECT_NEAR(t.position().x, 1.1f * 0.7296f, 1e-4f);
    EXPECT_TRUE(h.IsPlaying());
    Frames(13);  // 0.5 s: 25 frames of 0.02 s end it despite float frame times
    EXPECT_EQ(t.position().x, 1.1f);
    EXPECT_EQ(t.position().y, -2.3f);
    EXPECT_EQ(t.position().z, 0.7f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
    // Further frames after the end must not run the completion a second time.
    Frames(5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, EveryPropertyKindEndsExactlyOnItsEndValue) {
    GameObject& parent = engine.CreateGameObject("parent");
    // The parent is shifted and turned so that the child's local and world positions differ; a
    // local move written as a world one would then miss its end value.
    parent.transform().SetLocalPosition({5, 5, 0});
    parent.transform().SetLocalRotation(30);
    GameObject& child = engine.CreateGameObject("child", &parent.transform());
    auto& sprite = object.AddComponent<SpriteRenderer>();
    auto& tinted = child.AddComponent<SpriteRenderer>();
    auto& group = object.AddComponent<CanvasGroup>();
    auto& rect = object.AddComponent<RectTransform>();
    float value = 3;
    Vec3 vec;
    const engine::Color pink{0.9f, 0.3f, 0.6f, 0.45f};

    // At 60 frames a second, 0.37 s falls between frames 22 and 23, so the last step overshoots.
    // The exact comparisons below hold only if the end value itself is written rather than an
    // interpolated one, also for eases that swing past it such as OutBack and OutElastic.
    tw.Move(t, {3.3f, 1.7f, 0}, 0.37f);
    tw.LocalMove(child.transform(), {-0.3f, 0.1f, 0}, 0.37f);
    tw.Scale(child.transform(), 0.9f, 0.37f).SetEase(Ease::OutBack);
    tw.Rotate(t, 33.3f, 0.37f).SetEase(Ease::OutElastic);
    Fade(tw, sprite, 0.25f, 0.37f);
    Recolor(tw, tinted, pink, 0.37f).SetEase(Ease::InOutBounce);
    Fade(tw, group, 0.6f, 0.37f);
    AnchorPos(tw, rect, {0, -200}, 0.37f).SetEase(Ease::InExpo);
    tw.To([&] { return value; }, [&](float v) { value = v; }, 10.1f, 0.37f);
    tw.To([&] { return vec; }, [&](Vec3 v) { vec = v; }, Vec3{0.1f, 0.2f, 0.3f}, 0.37f);
    // A zero duration must not divide by zero or stay active. This one starts at 0.5 s, after the
    // tween above has brought the same variable to 10.1, and must be gone within the 40 frames
    // (0.67 s).
    tw.To([&] { return value; }, [&](float v) { value = v; }, 10.1f, 0.0f).SetDelay(0.5f);

    Frames(40, 1.0 / 60);
    EXPECT_EQ(tw.activeCount(), 0);
    EXPECT_EQ(t.position().x, 3.3f);
    EXPECT_EQ(t.position().y, 1.7f);
    EXPECT_EQ(child.transform().localPosition().x, -0.3f);
    EXPECT_EQ(child.transform().localPosition().y, 0.1f);
    EXPECT_EQ(child.transform().localScale().x, 0.9f);
    EXPECT_EQ(t.rotation(), 33.3f);
    EXPECT_EQ(sprite.color.a, 0.25f);
    EXPECT_EQ(sprite.color.r, 1.0f) << "a fade leaves the colour alone";
    EXPECT_TRUE(tinted.color == pink);
    EXPECT_EQ(group.alpha, 0.6f);
    EXPECT_EQ(rect.anchoredPosition().y, -200.0f);
    EXPECT_EQ(value, 10.1f);
    EXPECT_EQ(vec.z, 0.3f);
}

TEST_F(TweenTest, AxisTweensLeaveTheOtherAxesToWhoeverMovesThem) {
    t.SetPosition({0, 0, 0});
    tw.MoveX(t, 4, 0.2f).SetEase(Ease::Linear);
    for (int i = 1; i <= 10; ++i) {
        // Raises y by one before each of the ten frames. A tween that wrote back a whole position
        // remembered from its start would undo this, and y would not reach 10.
        t.SetPosition({t.position().x, t.position().y + 1, 0});  // something else moves y
        engine.RunFrame(0.02);
    }
    EXPECT_EQ(t.position().x, 4.0f);
    EXPECT_EQ(t.position().y, 10.0f);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheTweenStartsNotWhenItIsMade) {
    tw.Move(t, {10, 0, 0}, 1).SetDelay(0.2f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_EQ(t.position().x, 0.0f) << "nothing moves during the delay";
    t.SetPosition({4, 0, 0});
    // Half of the way from 4 to 10 is 7. Had the start been read when the tween was made, at x =
    // 0, the result would be 5.
    Frames(5 + 25);  // the delay ends, then half the tween
    EXPECT_NEAR(t.position().x, 7.0f, 1e-3f) << "from 4, where it was when the delay ended";
}

TEST(TweenManagerTest, ATweenMadeDuringTheUpdateFirstAdvancesOnTheNextOne) {
    TweenManager m;
    Value a, b;
    // The completion runs inside the update that ends the first tween. If the new tween were
    // advanced in that same pass it would lose 0.1 s of its own time, so its setter must stay
    // untouched until the next update.
    a.To(m, 1, 0.1f).OnComplete([&] { b.To(m, 1, 1).SetEase(Ease::Linear); });
    m.Update(0.1f, 0.1f);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.sets, 0);
    m.Update(0.25f, 0.25f);
    EXPECT_EQ(b.sets, 1);
    EXPECT_NEAR(b.v, 0.25f, 1e-6f);
}

TEST(TweenManagerTest, TheLaterTweenOnAPropertyWinsUntilItIsKilled) {
    TweenManager m;
    Value x;
    TweenHandle first = x.To(m, 10, 1).SetEase(Ease::Linear);
    TweenHandle second = x.To(m, -10, 1).SetEase(Ease::Linear);
    m.Update(0.5f, 0.5f);
    // The first writes 5, then the second starts from there: 5 + (-15) / 2.
    EXPECT_FLOAT_EQ(x.v, -2.5f);
    second.Kill();
    // The first tween kept its own start of 0 and its own clock while being overwritten, so at
    // 0.75 s it writes 7.5 and does not continue from -2.5.
    m.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(x.v, 7.5f);
    EXPECT_TRUE(first.IsActive());
}

TEST_F(TweenTest, KillByTargetFindsTheTweensBoundToIt) {
    GameObject& other = engine.CreateGameObject("other");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    float v = 0;
    TweenHandle move = tw.Move(t, {5, 0, 0}, 1);
    tw.Scale(t, 2.0f, 1);
    TweenHandle fade = Fade(tw, sprite, 0, 1);
    TweenHandle otherMove = tw.Move(other.transform(), {5, 0, 0}, 1);
    // A value tween has only a getter and a setter, so nothing links it to an object until
    // SetTarget does. Without that call, Kill on the transform would find one tween instead of
    // two.
    tw.To([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetTarget(other.transform());
    Frames(10);
    // Taken part of the way through the move, so the comparison at the end would notice both a
    // jump to the end value and any further movement.
    const float x = t.position().x;

    EXPECT_TRUE(tw.IsTweening(t));
    EXPECT_EQ(tw.Kill(t), 2) << "the move and the scale; the fade acts on the renderer";
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(fade.IsActive());
    // The count covers only tweens that were still active: the move and scale of this object went
    // with the call above, which leaves the fade.
    EXPECT_EQ(tw.Kill(object), 1) << "an object owns the tweens of its components";
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(tw.Kill(other.transform()), 2) << "SetTarget binds a value tween";
    EXPECT_FALSE(otherMove.IsActive());
    EXPECT_EQ(tw.activeCount(), 0);
    Frames(5);
    EXPECT_EQ(t.position().x, x) << "killed tweens stop where they are";
}

TEST_F(TweenTest, KillCompleteJumpsToTheEndAndRunsTheCallbackPlainKillDoesNot) {
    int completes = 0;
    TweenHandle h = tw.Move(t, {5, 0, 0}, 1).OnComplete([&] { ++completes; });
    Frames(10);
    // Passing true completes the tween first: the end value is written and OnComplete runs before
    // the call returns, without waiting for an update.
    h.Kill(true);
    EXPECT_EQ(t.position().x, 5.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());

    TweenHandle g = tw.Move(t, {9, 0, 0}, 1).OnComplete([&] { ++completes; });
    Frames(10);
    const float x = t.position().x;
    g.Kill();
    Frames(10);
    EXPECT_EQ(t.position().x, x);
    EXPECT_EQ(completes, 1);

    // Completing a tween still in its delay reads its start and ends at once.
    tw.Move(t, {-1, 0, 0}, 1).SetDelay(5).OnComplete([&] { ++completes; });
    // The two earlier tweens are already gone, so the count is 1 for the delayed one alone.
    EXPECT_EQ(tw.KillAll(true), 1);
    EXPECT_EQ(t.position().x, -1.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsWithoutItsCompletion) {
    GameObject& doomed = engine.CreateGameObject("doomed");
    auto& sprite = doomed.AddComponent<SpriteRenderer>();
    int completes = 0;
    float v = 0;
    TweenHandle move = tw.Move(doomed.transform(), {5, 0, 0}, 1).OnComplete([&] { ++completes; });
    // Both value tweens drive the same variable, but only this one is tied to the doomed object,
    // so the final value of 1 has to come from the unbound one.
    TweenHandle bound =
        tw.To([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetTarget(sprite).OnComplete([&] {
            ++completes;
        });
    TweenHandle unbound = tw.To([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    Frames(5);
    engine.Destroy(doomed);
    // Sixty frames are 1.2 s, longer than the one-second tweens, so a completion that was merely
    // late would show up here. From the destruction on, only handles are used, not references to
    // the destroyed object or its sprite.
    Frames(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(unbound.IsActive());
    EXPECT_EQ(v, 1.0f) << "a value tween without a target runs to its end";
}

TEST_F(TweenTest, PauseHoldsATweenAndPlayResumesIt) {
    TweenHandle h = tw.Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Frames(10);
    // Pausing keeps the tween alive: it stays active but is not playing. The 20 frames that follow
    // would bring x to 6 if its time went on; instead it holds at 2, and resuming for 10 frames
    // leads to 4.
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    Frames(20);
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(h.Elapsed(), 0.2f, 1e-5f);
    h.Play();
    Frames(10);
    EXPECT_NEAR(t.position().x, 4.0f, 1e-4f);
}

TEST_F(TweenTest, UnscaledTweensRunUnderAZeroTimeScale) {
    // Ordinary tweens now get no time at all, so the scaled one stays at 0 and active, while 25
    // frames of real step, 0.5 s, finish the unscaled one.
    engine.time().timeScale = 0;
    float scaled = 0, unscaled = 0;
    int completes = 0;
    TweenHandle s = tw.To([&] { return scaled; }, [&](float x) { scaled = x; }, 1, 0.5f);
    tw.To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1, 0.5f)
        .SetUpdateUnscaled()
        .OnComplete([&] { ++completes; });
    Frames(25);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenTest, RotateModesTurnTheShortWayOrTheWholeDifference) {
    struct Case {
        float start, end;
        RotateMode mode;
        // The signed sum of the turning, which tells the direction and the number of whole turns
        // apart where the end angle alone cannot.
        float turned;
    };
    for (const Case& c :
         {Case{350, 10, RotateMode::Fast, 20}, Case{10, 350, RotateMode::Fast, -20},
          Case{0, 270, RotateMode::Fast, -90}, Case{0, 270, RotateMode::FastBeyond360, 270},
          Case{30, 750, RotateMode::FastBeyond360, 720},
          Case{0, -360, RotateMode::FastBeyond360, -360}}) {
        t.SetLocalRotation(c.start);
        // Fast takes the shorter way round, so 0 to 270 turns by -90. FastBeyond360 turns by the
        // plain difference, so 30 to 750 makes two full turns.
        tw.Rotate(t, c.end, 1, c.mode).SetEase(Ease::Linear);
        float turned = 0, previous = c.start;
        for (int i = 0; i < 50; ++i) {
            engine.RunFrame(0.02);
            const float step = Mathf::DeltaAngle(previous, t.rotation());
            // The largest turn, 720 degrees over 50 frames, is 14.4 a frame. Steps this small, far
            // below 180, have only one possible reading through DeltaAngle, so their sum is the
            // true turning.
            EXPECT_LT(std::fabs(step), 15.0f);
            turned += step;
            previous = t.rotation();
        }
        EXPECT_NEAR(turned, c.turned, 1e-3f) << c.start << " to " << c.end;
        EXPECT_EQ(t.rotation(), c.end) << "ends exactly on the angle asked for";
    }
}

TEST_F(TweenTest, EndlessIncrementalTurnsKeepTurningSmoothly) {
    t.SetLocalRotation(30);
    // A turn of -360 degrees in 10 s is -0.72 a frame. Each incremental loop goes on from the end
    // of the last one, so a loop boundary must not show as a different step.
    tw.Rotate(t, t.localRotation() - 360, 10, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    float previous = t.localRotation(), turned = 0;
    for (int i = 0; i < 1600; ++i) {  // 32 s: over three turns
        engine.RunFrame(0.02);
        // DeltaAngle ignores whole turns, so dropping 360 degrees from the stored angle does not
        // disturb the step, while a real jump would.
        const float step = Mathf::DeltaAngle(previous, t.localRotation());
        ASSERT_NEAR(step, -0.72f, 1e-3f) << "frame " << i;
        turned += step;
        previous = t.localRotation();
        ASSERT_LT(std::fabs(t.localRotation()), 720.0f) << "whole turns are dropped";
    }
    EXPECT_NEAR(turned, -1152.0f, 0.05f);
}

// A level's speed becomes a loop's duration: however short it is, an update
// ends, and the tween goes on moving where the loop time puts it.
TEST_F(TweenTest, EndlessLoopsOfAnyDurationLetTheUpdateEnd) {
    // The 0.02 s frame holds about 67 loops of the longest duration and 2e17 of the shortest, more
    // than a 32-bit counter can hold. Going through them one at a time would not finish, so the
    // test asks only for some step callbacks and a position within the range.
    for (const float duration : {1e-19f, 4e-6f, 1e-5f, 3e-4f}) {
        SCOPED_TRACE(duration);
        int steps = 0;
        tw.Move(t, {1, 0, 0}, duration)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart)
            .OnStepComplete([&] { ++steps; });
        SequenceHandle s = tw.CreateSequence();
        Value v;
        s.Append(v.To(tw, 1, duration)).SetLoops(-1);
        Frames(3);  // returns: the test would hang otherwise
        EXPECT_GT(steps, 0);
        EXPECT_GE(t.position().x, 0.0f);
        EXPECT_LE(t.position().x, 1.0f);
        // Both tweens are endless, and the sequence member writes to a Value local to this pass.
        // They have to be killed before it goes out of scope, or the next pass would update
        // through a dangling pointer.
        tw.Kill(t);
        s.Kill();
    }
}

TEST(TweenManagerTest, LoopsRestartYoyoOrCarryOn) {
    struct Case {
        LoopType type;
        int loops;
        // Expected values after 1.25 s, after 2.5 s and once finished. A yoyo runs its second loop
        // backwards, giving 0.75 at 1.25 s, and with two loops it finishes where it began, at 0.
        float at125, at250, end;
    };
    for (const Case& c :
         {Case{LoopType::Restart, 3, 0.25f, 0.5f, 1}, Case{LoopType::Yoyo, 3, 0.75f, 0.5f, 1},
          Case{LoopType::Yoyo, 2, 0.75f, 0, 0}, Case{LoopType::Incremental, 3, 1.25f, 2.5f, 3}}) {
        TweenManager m;
        Value x;
        int steps = 0, completes = 0;
        TweenHandle h = x.To(m, 1, 1)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completes; });
        EXPECT_FLOAT_EQ(h.Duration(), static_cast<float>(c.loops));
        EXPECT_FLOAT_EQ(h.Duration(false), 1);
        // Steps of 0.25 are exact in binary, so the loop boundaries at 1, 2 and 3 s are met
        // without rounding.
        for (int i = 0; i < 5; ++i) m.Update(0.25f, 0.25f);
        EXPECT_NEAR(x.v, c.at125, 1e-6f) << static_cast<int>(c.type);
        EXPECT_EQ(h.CompletedLoops(), 1);
        for (int i = 0; i < 5; ++i) m.Update(0.25f, 0.25f);
        EXPECT_NEAR(x.v, c.at250, 1e-6f) << static_cast<int>(c.type);
        for (int i = 0; i < 4; ++i) m.Update(0.25f, 0.25f);
        EXPECT_EQ(x.v, c.end) << static_cast<int>(c.type);
        // The last loop counts as a step too, so three loops give three step callbacks next to a
        // single completion.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());
    }

    TweenManager m;
    Value x;
    TweenHandle endless = x.To(m, 1, 0.1f).SetLoops(-1);
    EXPECT_EQ(endless.Duration(), std::numeric_limits<float>::infinity());
    for (int i = 0; i < 1000; ++i) m.Update(0.03f, 0.03f);
    EXPECT_TRUE(endless.IsActive());
    // 1000 updates of 0.03 s make 30 s, or 300 loops of 0.1 s; one fewer is allowed for rounding
    // in the summed time.
    EXPECT_GE(endless.CompletedLoops(), 299);
}

TEST_F(TweenTest, PathRunsAtConstantSpeedAlongItsLength) {
    // Segments of 3, 4 and (closing) 5 units: 12 units in 12 s.
    const std::vector<Vec3> waypoints{{3, 0, 0}, {3, 4, 0}};
    int completes = 0;
    // The object's own position, the origin, is the first point, and the closing flag adds the
    // segment from {3, 4} back to it. At one unit a second, 9.5 s lies 2.5 units into that last
    // segment, its midpoint {1.5, 2}.
    tw.Path(t, waypoints, 12, PathType::Linear, true).SetEase(Ease::Linear).OnComplete([&] {
        ++completes;
    });
    struct Sample {
        double at;
        Vec2 expected;
    };
    double now = 0;
    for (const Sample& s : {Sample{1.5, {1.5f, 0}}, Sample{3, {3, 0}}, Sample{5, {3, 2}},
                            Sample{7, {3, 4}}, Sample{9.5, {1.5f, 2}}}) {
        // Update takes the time since the previous call, hence the difference. The first argument
        // alone moves an ordinary tween, so the second can be zero.
        tw.Update(static_cast<float>(s.at - now), 0);
        now = s.at;
        EXPECT_NEAR(t.position().x, s.expected.x, 1e-4f) << "at " << s.at;
        EXPECT_NEAR(t.position().y, s.expected.y, 1e-4f) << "at " << s.at;
    }
    tw.Update(2.5f, 0);
    EXPECT_EQ(t.position().x, 0.0f);
    EXPECT_EQ(t.position().y, 0.0f);
    EXPECT_EQ(completes, 1);

    // Waypoints are world points; the start is wherever the object is.
    t.SetPosition({0, 4, 0});
    tw.Path(t, waypoints, 9, PathType::Linear).SetEase(Ease::Linear).SetLoops(-1);
    tw.Update(9 + 5, 0);  // 5 + 4 units a loop: a loop, then the whole first segment
    EXPECT_NEAR(t.position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 0.0f, 1e-4f);
}

TEST_F(TweenTest, PunchSwingsOutByThePunchAndReturnsExactly) {
    struct Case {
        int vibrato;
        float elasticity;
        float lowest;  // of x
    };
    // The punch is 1.4 on x, so the peak is 2 + 1.4 = 3.4 in each case. With vibrato 3 and
    // elasticity 1 the swing back passes the rest value by three quarters of the punch, down to
    // 0.95; with no vibrato or no elasticity it does not go below 2.
    for (const Case& c : {Case{0, 1, 2}, Case{3, 1, 2 - 1.4f * 0.75f}, Case{3, 0, 2}}) {
        t.SetLocalScale({2, 3, 1});
        TweenHandle h = tw.PunchScale(t, {0.7f * 2, 0.7f * 3, 0}, 0.5f, c.vibrato, c.elasticity);
        float highest = 0, lowest = 10;
        // Steps of a millisecond sample the curve finely enough to catch its extremes within the
        // 2e-3 tolerance.
        for (int i = 0; i < 500; ++i) {
            tw.Update(0.001f, 0);
            highest = std::max(highest, t.localScale().x);
            lowest = std::min(lowest, t.localScale().x);
        }
        EXPECT_NEAR(highest, 3.4f, 2e-3f) << "vibrato " << c.vibrato;
        EXPECT_NEAR(lowest, c.lowest, 2e-3f) << "vibrato " << c.vibrato;
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(t.localScale().x, 2.0f);
        EXPECT_EQ(t.localScale().y, 3.0f);
        EXPECT_EQ(t.localScale().z, 1.0f);
    }
    // A single out-and-back peaks halfway.
    t.SetLocalPosition({1, 1, 0});
    tw.PunchPosition(t, {0, 0.5f, 0}, 1, 0);
    tw.Update(0.5f, 0);
    EXPECT_NEAR(t.localPosition().y, 1.5f, 1e-5f);
}

TEST(TweenManagerTest, HandlesGoInertAndNeverReachANewTweenInTheSameSlot) {
    TweenManager m;
    Value x;
    TweenHandle old = x.To(m, 1, 1);
    old.Kill();
    m.Update(0.01f, 0.01f);  // frees the slot
    TweenHandle fresh = x.To(m, 2, 1);
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old == fresh);
    old.Kill();
    // Calls on a dead handle can still be chained but change nothing. If they reached the tween
    // now in the slot, it would be paused and its duration would be 3.
    old.Pause().SetLoops(3).SetEase(Ease::InBack);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FLOAT_EQ(fresh.Duration(), 1);
    EXPECT_FALSE(TweenHandle{}.IsActive());

    TweenHandle outlived;
    {
        TweenManager gone;
        // The manager dies before the handle here, so the handle has to notice that its manager is
        // gone instead of reaching into freed memory.
        outlived = x.To(gone, 1, 1);
        EXPECT_TRUE(outlived.IsActive());
    }
    EXPECT_FALSE(outlived.IsActive());
    outlived.Kill(true);
    EXPECT_EQ(outlived.Duration(), 0.0f);
}

TEST(TweenManagerTest, CallbacksMayKillOrCompleteTheirOwnTweens) {
    TweenManager m;
    Value x;
    int completes = 0;
    TweenHandle h;
    // The handle is declared beforehand because the callback captures it by reference; it is
    // assigned before the first update can run that callback.
    h = x.To(m, 5, 1).OnUpdate([&] { h.Kill(true); }).OnComplete([&] { ++completes; });
    m.Update(0.1f, 0.1f);
    EXPECT_EQ(x.v, 5.0f);
    EXPECT_EQ(completes, 1) << "completion runs once, not again from its own callbacks";
    EXPECT_FALSE(h.IsActive());

    // A member ending its sequence from its own completion.
    Value y;
    int sequenceCompletes = 0;
    SequenceHandle s = m.CreateSequence();
    // The first member ends at 0.1 s and kills the sequence, so the second must not write at all:
    // y stays at 1, although the 0.25 s of updates would cover both members.
    s.Append(y.To(m, 1, 0.1f).OnComplete([&] { s.Kill(); }))
        .Append(y.To(m, 9, 0.1f))
        .OnComplete([&] { ++sequenceCompletes; });
    for (int i = 0; i < 5; ++i) m.Update(0.05f, 0.05f);
    EXPECT_EQ(y.v, 1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(sequenceCompletes, 0);

    // KillAll from inside the update, with a fresh tween made just before.
    Value z;
    x.To(m, 1, 0.1f).OnComplete([&] {
        z.To(m, 1, 1);
        m.KillAll();
    });
    // Still running when the callback above kills everything, so the update has to get past a
    // tween that died during its own pass.
    x.To(m, 2, 1);
    m.Update(0.1f, 0.1f);
    EXPECT_EQ(m.activeCount(), 0);
    m.Update(0.1f, 0.1f);
    EXPECT_EQ(z.sets, 0);
}
