/*
 * Feeds generated stereo blocks through PeakLimiter, which rewrites interleaved samples in place,
 * then checks the peak level, the reported gain and the balance between channels. The gain carries
 * over from one Process call to the next, which the recovery test depends on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/PeakLimiter.h"

using namespace engine;

namespace {

// Interleaved stereo: a sine on the left, the same at `rightShare` on the right.
std::vector<float> Stereo(float amplitude, int frames, float rightShare = 1) {
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        const float v = amplitude * static_cast<float>(std::sin(0.05 * f));
        s[2 * static_cast<size_t>(f)] = v;
        s[2 * static_cast<size_t>(f) + 1] = v * rightShare;
    }
    return s;
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

}  // namespace

TEST(PeakLimiter, QuietPassesUntouchedAndLoudNeverReachesTheCeiling) {
    PeakLimiter limiter;
    const PeakLimiter::Settings& s = limiter.settings();
    std::vector<float> quiet = Stereo(0.7f, 2000);
    const std::vector<float> original = quiet;
    limiter.Process(quiet.data(), 2000, 2);
    EXPECT_EQ(quiet, original) << "below the knee nothing changes";
    EXPECT_EQ(limiter.gain(), 1.0f);

    for (float amplitude : {0.8f, 1.0f, 2.0f, 8.0f, 1e6f}) {
        // A new limiter for each amplitude, so gain lowered by one signal cannot affect the next.
        PeakLimiter fresh;
        std::vector<float> loud = Stereo(amplitude, 4000);
        fresh.Process(loud.data(), 4000, 2);
        EXPECT_LE(Peak(loud), s.ceiling) << amplitude;
        EXPECT_GT(Peak(loud), std::min(amplitude, s.kneeStart)) << "bent, not crushed";
    }
    // The knee is continuous and rising.
    EXPECT_FLOAT_EQ(limiter.Curve(s.kneeStart), s.kneeStart);
    EXPECT_LT(limiter.Curve(0.9f), limiter.Curve(1.2f));
}

TEST(PeakLimiter, TheGainComesBackAfterAHitAndBothChannelsShareIt) {
    PeakLimiter::Settings settings;
    settings.inputGain = 8;  // the mixer's headroom given back
    PeakLimiter limiter(settings);
    std::vector<float> hit = Stereo(0.25f, 200, 0.5f);  // 2.0 after the input gain
    limiter.Process(hit.data(), 200, 2);
    // gain() leaves out the input gain: holding a peak of 2.0 near full scale takes a factor of
    // about a half.
    EXPECT_LT(limiter.gain(), 0.6f);
    for (size_t f = 0; f < 200; ++f) {
        // Where the sine is zero, as in frame 0, the ratio would be zero divided by zero.
        if (hit[2 * f] == 0) continue;
        EXPECT_NEAR(hit[2 * f + 1] / hit[2 * f], 0.5f, 1e-5f) << f;
    }

    // Half a second of quiet (0.05 after the gain) later the mix is itself again.
    const int frames = settings.sampleRate / 2;
    std::vector<float> quiet = Stereo(0.05f / 8, frames);
    limiter.Process(quiet.data(), frames, 2);
    EXPECT_GT(limiter.gain(), 0.999f);

    // Two stereo frames, NaN with 0.1 and then both infinities. Even the finite 0.1 that shares a
    // frame with NaN must come out as 0.
    std::vector<float> broken = {NAN, 0.1f, INFINITY, -INFINITY};
    limiter.Process(broken.data(), 2, 2);
    for (float v : broken) EXPECT_EQ(v, 0.0f) << "never sent to the speakers";
}
