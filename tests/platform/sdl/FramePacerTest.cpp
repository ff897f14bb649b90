#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/FramePacer.h"

using namespace engine;

namespace {

constexpr double k60 = 1.0 / 60.0;

// A window's frame loop on a simulated clock: each frame works for a while,
// presents (held to the next refresh where vsync is honoured) and sleeps
// as the pacer says.
struct SimulatedLoop {
    FramePacer pacer;
    double now = 0;
    double slept = 0;  // in total

    explicit SimulatedLoop(double target = k60, double display = k60) {
        pacer.SetPeriods(target, display);
    }
    // Returns the time this frame slept.
    double Frame(double work, double vsync, bool paused = false) {
        now += work;
        if (vsync > 0) now = std::ceil(now / vsync - 1e-9) * vsync;
        const double wake = pacer.NextFrameAt(now, paused);
        const double sleep = std::max(0.0, wake - now);
        now += sleep;
        slept += sleep;
        return sleep;
    }
    // Frames per second over `frames` frames.
    double Rate(int frames, double work, double vsync, bool paused = false) {
        const double start = now;
        for (int i = 0; i < frames; ++i) Frame(work, vsync, paused);
        return frames / (now - start);
    }
};

}  // namespace

TEST(FramePacer, WhereVsyncHoldsThePresentTheLoopAddsNoWaitOfItsOwn) {
    SimulatedLoop loop;
    EXPECT_NEAR(loop.Rate(120, 0.002, k60), 60, 0.5);
    EXPECT_EQ(loop.pacer.mode(), FramePacer::Mode::Vsync);
    EXPECT_EQ(loop.slept, 0) << "sleeping too would miss refreshes";

    // A machine too slow for the display is not slowed down further.
    SimulatedLoop slow;
    EXPECT_NEAR(slow.Rate(120, 0.030, 0), 1 / 0.030, 0.5);
    EXPECT_EQ(slow.slept, 0);
}

TEST(FramePacer, WhereVsyncIsIgnoredTheLoopSleepsToItsTargetRate) {
    struct Case {
        double target, display, vsync, rate;
    };
    const Case cases[] = {
        {k60, k60, 0, 60},                // vsync asked for and ignored
        {k60, 0, 0, 60},                  // display rate unknown
        {1.0 / 30, k60, 0, 30},           // a target below the display's rate
        {1.0 / 30, k60, k60, 30},         // ... even where vsync holds
        {k60, 1.0 / 144, 1.0 / 144, 60},  // a 144 Hz display keeps the game's 60
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << 1 / c.target << " vsync " << c.vsync);
        SimulatedLoop loop(c.target, c.display);
        loop.Rate(FramePacer::kProbeFrames + 2, 0.002, c.vsync);
        EXPECT_EQ(loop.pacer.mode(), FramePacer::Mode::Sleep);
        EXPECT_NEAR(loop.Rate(120, 0.002, c.vsync), c.rate, 0.5);
    }
}

TEST(FramePacer, ALateFrameIsNotMadeUpByRushingTheNextOnes) {
    SimulatedLoop loop;
    loop.Rate(30, 0.001, 0);
    ASSERT_EQ(loop.pacer.mode(), FramePacer::Mode::Sleep);
    loop.Frame(0.2, 0);  // a stall
    for (int i = 0; i < 5; ++i) EXPECT_GT(loop.Frame(0.001, 0), 0.01) << "frame " << i;
}

TEST(FramePacer, VsyncThatStopsHoldingOrAPausedWindowFallsBackToSleeping) {
    SimulatedLoop loop;
    loop.Rate(30, 0.002, k60);
    ASSERT_EQ(loop.pacer.mode(), FramePacer::Mode::Vsync);

    // Paused (a hidden window's present may return at once): it sleeps,
    // at a few frames a second.
    EXPECT_NEAR(loop.Rate(30, 0.001, 0, true), 1 / FramePacer::kPausedPeriod, 0.1);
    EXPECT_EQ(loop.pacer.mode(), FramePacer::Mode::Vsync) << "paused frames measure nothing";

    // Presents stop waiting: a few fast frames, then the cap holds.
    loop.Rate(FramePacer::kProbeFrames + 1, 0.001, 0);
    EXPECT_EQ(loop.pacer.mode(), FramePacer::Mode::Sleep);
    EXPECT_NEAR(loop.Rate(120, 0.001, 0), 60, 0.5);

    // Measured again (restored): vsync holds once more.
    loop.pacer.Reprobe();
    loop.Rate(30, 0.002, k60);
    EXPECT_EQ(loop.pacer.mode(), FramePacer::Mode::Vsync);
}
