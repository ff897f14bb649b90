/*
 * Drives tween sequences with a hand-fed clock and checks when members start, what values they
 * reach and how often callbacks fire. Tests build a sequence from fresh tweens, step the
 * TweenManager through Advance or whole engine frames, and compare against times worked out from
 * the timeline. Since members and callbacks are handled during an update, a recorded time is the
 * end of the step that reached it, not the exact moment on the timeline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteRendererTweens.h"
#include "platform/tween/TweenManager.h"

using namespace engine;

namespace {

// The engine is declared first because the two references below it are taken from it during
// construction.
struct SequenceTest : ::testing::Test {
    Engine engine;
    TweenManager& tw = engine.tweens();
    Transform& t = engine.CreateGameObject("o").transform();
    double now = 0;  // seconds of tween time fed in by Advance

    void Advance(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) {
            // The clock moves before the update, so callbacks that read it see the end of the
            // current step.
            now += dt;
            tw.Update(dt, dt);
        }
    }
};

// A value tween that notes the time its start value was read.
struct Probe {
    float v = 0;
    double startedAt = -1;
    // The tween's functions hold the address of this object and of the clock, so both must stay in
    // place until the tween is finished.
    TweenHandle Make(TweenManager& m, const double& clock, float duration) {
        return m.To(
            [this, &clock] {
                // Keeps the time of the first read; -1 means it has not been read yet.
                if (startedAt < 0) startedAt = clock;
                return v;
            },
            [this](float x) { v = x; }, 1, duration);
    }
};

}  // namespace

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceItemsOnTheTimeline) {
    Probe a, b, c, d;
    double calledAt = -1, completedAt = -1;
    SequenceHandle s = tw.CreateSequence();
    s.Append(a.Make(tw, now, 0.5f))               // 0 .. 0.5
        .Join(b.Make(tw, now, 0.3f))              // 0 .. 0.3
        .Insert(0.25f, c.Make(tw, now, 0.5f))     // 0.25 .. 0.75
        .AppendInterval(0.1f)                     // 0.75 .. 0.85
        .AppendCallback([&] { calledAt = now; })  // 0.85
        .Append(d.Make(tw, now, 0.2f))            // 0.85 .. 1.05
        .OnComplete([&] { completedAt = now; });
    // The inserted tween ends at 0.75, later than the first one, and so moves the point where
    // appending goes on: 0.75 + 0.1 + 0.2 = 1.05.
    EXPECT_FLOAT_EQ(s.Duration(), 1.05f);

    // Six steps reach 0.3, the end of b, while a still has 0.2 s to go.
    Advance(0.05f, 6);
    EXPECT_EQ(b.v, 1.0f) << "b ended at 0.3";
    EXPECT_LT(a.v, 1.0f);
    // Goes on to 1.3, well past the end of the timeline.
    Advance(0.05f, 20);
    EXPECT_NEAR(a.startedAt, 0.05, 1e-6) << "read in the first update";
    EXPECT_NEAR(b.startedAt, 0.05, 1e-6);
    EXPECT_NEAR(c.startedAt, 0.25, 1e-6) << "nested tweens wait for their turn";
    EXPECT_NEAR(d.startedAt, 0.85, 1e-6);
    EXPECT_NEAR(calledAt, 0.85, 1e-6);
    EXPECT_NEAR(completedAt, 1.05, 1e-6);
    for (const Probe* p : {&a, &b, &c, &d}) EXPECT_EQ(p->v, 1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tw.activeCount(), 0);
}

TEST_F(SequenceTest, RestartLoopsRewindAndIncrementalLoopsCarryOn) {
    struct Case {
        LoopType type;
        float loopStart;  // x as the second loop begins
        float at0_2;      // x 0.2 s into the second loop
        float end;
    };
    for (const Case& c :
         {Case{LoopType::Restart, 0, 0.2f, 2}, Case{LoopType::Incremental, 2, 2.2f, 6}}) {
        // Both cases move the same object, so the second needs a clean start.
        t.SetLocalPosition({0, 0, 0});
        int completes = 0, loops = 0;
        SequenceHandle s = tw.CreateSequence();
        s.AppendInterval(0.1f)
            .Append(tw.LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
            .Append(tw.LocalMoveX(t, 2, 0.5f).SetEase(Ease::Linear))
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++loops; })
            .OnComplete([&] { ++completes; });
        float previous = 0, biggestStep = 0;
        // One loop lasts 0.1 + 0.5 + 0.5 = 1.1 s, or 11 steps, so three loops take 33.
        for (int i = 1; i <= 33; ++i) {
            Advance(0.1f);
            // Step 11 lands exactly on the loop's end, where x must already show the start of the
            // next loop: 0 after a rewind, or 2 when loops carry on.
            if (i == 11) {
                EXPECT_NEAR(t.localPosition().x, c.loopStart, 1e-4f)
                    << "rewound to the earliest start";
            }
            // 0.2 s into the second loop the pause has used 0.1 s, and 0.1 s of a 0.5 s move gives
            // 0.2 on top of the loop's start.
            if (i == 13) {
                EXPECT_NEAR(t.localPosition().x, c.at0_2, 1e-4f);
            }
            biggestStep = std::max(biggestStep, std::fabs(t.localPosition().x - previous));
            previous = t.localPosition().x;
        }
        EXPECT_EQ(t.localPosition().x, c.end);
        // The last loop counts as a step too, in addition to the single completion.
        EXPECT_EQ(loops, 3);
        EXPECT_EQ(completes, 1);
        if (c.type == LoopType::Incremental) {
            // The moves cover 1 unit in 0.5 s, or 0.2 per step; the limit leaves room for rounding
            // alone.
            EXPECT_LT(biggestStep, 0.21f) << "no jump between loops";
        }
    }
}

TEST_F(SequenceTest, CallbacksFireOncePerLoopAtTheirTime) {
    std::vector<double> marks;
    SequenceHandle s = tw.CreateSequence();
    s.InsertCallback(0, [&] { marks.push_back(now); })
        .AppendInterval(0.3f)
        .InsertCallback(0.2f, [&] { marks.push_back(now); })
        .AppendCallback([&] { marks.push_back(now); })
        .SetLoops(2);
    // Steps of 0.07 pass the callback times instead of landing on them, so the one at 0.2 fires at
    // 0.21 and the one at 0.3 at 0.35. That same step enters the second loop and fires its first
    // callback as well, which gives two marks at 0.35.
    Advance(0.07f, 12);
    ASSERT_EQ(marks.size(), 6u);
    // The first loop ends at 0.35, 0.05 s past its end; the second loop's
    // callback at 0.2 comes due at 0.5.
    const double expected[] = {0.07, 0.21, 0.35, 0.35, 0.56, 0.63};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(marks[i], expected[i], 1e-6) << i;
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PausingASequencePausesEverythingInIt) {
    TweenHandle move = tw.LocalMoveX(t, 1, 1).SetEase(Ease::Linear);
    float v = 0;
    TweenHandle value =
        tw.To([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetEase(Ease::Linear);
    SequenceHandle s = tw.CreateSequence();
    s.Append(move).Join(value);
    Advance(0.25f);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(move.IsPlaying());
    // A paused member is still alive; it is held, not removed.
    EXPECT_TRUE(move.IsActive());
    move.Play();  // a nested tween follows its sequence
    // A full second, enough for the move to reach 1 if its own Play had set it going.
    Advance(0.25f, 4);
    EXPECT_NEAR(t.localPosition().x, 0.25f, 1e-5f);
    EXPECT_NEAR(v, 0.25f, 1e-5f);
    s.Play();
    Advance(0.25f);
    // The time spent paused is not made up: 0.25 before and 0.25 after.
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-5f);
    EXPECT_TRUE(move.IsPlaying());
}

TEST_F(SequenceTest, KilledOrDestroyedMembersDropOutAndTheSequenceStillCompletes) {
    GameObject& other = engine.CreateGameObject("other");
    GameObject& doomed = engine.CreateGameObject("doomed");
    auto& sprite = doomed.AddComponent<SpriteRenderer>();
    int sequenceCompletes = 0, memberCompletes = 0;
    SequenceHandle s = tw.CreateSequence();
    s.Append(tw.LocalMoveX(t, 4, 0.5f).SetEase(Ease::Linear))
        .Join(Fade(tw, sprite, 0, 1).OnComplete([&] { ++memberCompletes; }))
        .Append(tw.LocalMoveX(other.transform(), 4, 0.5f))  // after the fade: 1 .. 1.5
        .OnComplete([&] { ++sequenceCompletes; });
    // Ten frames reach 0.2 s, when the first move and the fade are both under way.
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.02);
    // Counts the one tween that targets this transform; the fade and the other object's move have
    // different targets.
    EXPECT_EQ(tw.Kill(t), 1);
    const float x = t.localPosition().x;
    engine.Destroy(doomed);
    // The timeline keeps its length after losing two members, so the last move still waits until 1
    // s.
    for (int i = 0; i < 70; ++i) engine.RunFrame(0.02);  // to 1.6 s; the timeline is 1.5 s
    EXPECT_EQ(t.localPosition().x, x);
    EXPECT_EQ(other.transform().localPosition().x, 4.0f) << "the rest of the timeline played";
    // A member whose object is destroyed ends without reporting completion.
    EXPECT_EQ(memberCompletes, 0);
    EXPECT_EQ(sequenceCompletes, 1);
}

TEST_F(SequenceTest, SequencesNestAndKillCompleteFinishesEveryMember) {
    SequenceHandle inner = tw.CreateSequence();
    // Both moves are made up front, but the second reads its start when its turn comes and so goes
    // from 1 to 2.
    inner.Append(tw.LocalMoveX(t, 1, 0.2f)).Append(tw.LocalMoveX(t, 2, 0.2f));
    float y = 0;
    double yStarted = -1;
    SequenceHandle outer = tw.CreateSequence();
    outer.AppendInterval(0.1f).Append(inner).Append(tw.To(
        [&] {
            if (yStarted < 0) yStarted = now;
            return y;
        },
        [&](float v) { y = v; }, 1, 0.1f));
    // 0.1 of pause, 0.4 for the inner sequence and 0.1 for the last tween.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.6f);
    Advance(0.05f);
    EXPECT_EQ(t.localPosition().x, 0.0f);
    // Reaches 0.5, where the inner sequence ends and the last tween reads its start value.
    Advance(0.05f, 9);
    EXPECT_EQ(t.localPosition().x, 2.0f);
    EXPECT_NEAR(yStarted, 0.5, 1e-6);

    // The outer sequence has 0.1 s left here and finishes during the 0.3 s below, which the final
    // count of active tweens depends on.
    t.SetLocalPosition({0, 0, 0});
    int completes = 0;
    SequenceHandle s = tw.CreateSequence();
    s.Append(tw.LocalMoveX(t, 3, 1)).Append(tw.LocalMoveY(t, 5, 1)).OnComplete([&] {
        ++completes;
    });
    Advance(0.3f);
    // At 0.3 s the x move is partly done and the y move has not begun; completing must still bring
    // both to their end values and report once.
    s.Kill(true);
    EXPECT_EQ(t.localPosition().x, 3.0f);
    EXPECT_EQ(t.localPosition().y, 5.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tw.activeCount(), 0);
}

TEST_F(SequenceTest, OnlyFreshTweensJoinAndOnlyUnstartedSequencesGrow) {
    TweenHandle running = tw.LocalMoveX(t, 1, 1);
    Advance(0.1f);
    SequenceHandle s = tw.CreateSequence();
    s.Append(running);  // refused: it has already played
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    Advance(0.1f);
    // With no ease set, the value follows 1 - (1 - t)^2, which at 0.2 s is 0.36. Being refused did
    // not stop or restart the tween.
    EXPECT_NEAR(t.localPosition().x, 1 - 0.8f * 0.8f, 1e-4f) << "it keeps running on its own";

    SequenceHandle started = tw.CreateSequence();
    started.AppendInterval(1);
    Advance(0.1f);
    // Made after the last update, so it is fresh itself; the refusal comes from the sequence
    // having started.
    TweenHandle late = tw.LocalMoveY(t, 1, 1);
    started.Append(late);  // refused: the sequence is playing
    EXPECT_FLOAT_EQ(started.Duration(), 1);
    Advance(0.5f);
    // A refused tween is left to run alone, so y moves although the sequence did not take it.
    EXPECT_GT(t.localPosition().y, 0.0f);
}
