/*
 * Checks the sounds that ClipSynth synthesizes by measuring their samples, with no audio device
 * and no reference recordings. The fixture builds the game's library once, and the tests read
 * clips from it by name through Clip(). Loudness comes from Rms() and pitch from EstimatePitch(),
 * so limits are set on what a listener would hear. The effects, the rising hit notes and the
 * looping music each have their own rules, and a rebuilt clip must equal the library's sample for
 * sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/ClipSynth.h"

using namespace engine;
using kelvadi::ClipSynth;

namespace {

// The names the game plays its sounds by.
const std::vector<std::string> kEffects = {"click",  "shot",   "bounce", "target", "star",
                                           "lose",   "winner", "note_1", "note_2", "note_3",
                                           "note_4", "note_5", "note_6", "note_7", "wheel_spin"};

// Root mean square over the half-open range [from, to). The default end is clamped to the clip's
// size, so leaving it out means "to the end", and an empty range gives 0 instead of dividing by
// zero.
double Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// Fundamental by normalized autocorrelation over a window just after the
// attack: the shortest lag whose correlation is close to the best one, so
// that a strong partial does not pass for the pitch and twice the period
// does not either.
double EstimatePitch(const std::vector<float>& s) {
    // The inner loop reads up to s[begin + length + maxLag], about 0.117 s into the clip, with no
    // bounds check, so the clip must last longer than that.
    const size_t begin = static_cast<size_t>(0.01 * AudioClip::kSampleRate);
    const size_t length = static_cast<size_t>(0.1 * AudioClip::kSampleRate);
    // A lag is a candidate period in samples, so the highest pitch sought, 2500 Hz, sets the
    // shortest lag and the lowest, 150 Hz, the longest.
    const size_t minLag = AudioClip::kSampleRate / 2500, maxLag = AudioClip::kSampleRate / 150;
    // One lag past maxLag is computed so that the peak test can look at both neighbours of maxLag.
    // It does not count towards the best.
    std::vector<double> r(maxLag + 2, 0.0);
    double best = 0;
    for (size_t lag = minLag; lag <= maxLag + 1; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = begin; i < begin + length; ++i) {
            xy += static_cast<double>(s[i]) * s[i + lag];
            xx += static_cast<double>(s[i]) * s[i];
            yy += static_cast<double>(s[i + lag]) * s[i + lag];
        }
        // The small term keeps a silent window from dividing by zero.
        r[lag] = xy / std::sqrt(xx * yy + 1e-12);
        if (lag <= maxLag) best = std::max(best, r[lag]);
    }
    for (size_t lag = minLag + 1; lag <= maxLag; ++lag) {
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            // Parabolic peak between samples.
            const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            // The shift leans towards the higher neighbour: with a = 0.90, b = 0.98 and c = 0.94
            // it is -0.02 / -0.12, about +0.17 of a sample.
            const double shift = 0.5 * (a - c) / (a - 2 * b + c);
            return AudioClip::kSampleRate / (static_cast<double>(lag) + shift);
        }
    }
    // No lag was a peak near the best. The 0 then fails the callers' pitch limits.
    return 0;
}

class ClipSynthTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { library = new ClipLibrary(ClipSynth::BuildGameLibrary()); }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }
    static const AudioClip& Clip(const std::string& name) {
        auto clip = library->Find(name);
        if (!clip) {
            ADD_FAILURE() << "no clip \"" << name << "\"";
            // A missing clip is reported once here, and a second of silence stands in so that
            // callers can still read front(), back() and the pitch window.
            static const AudioClip empty("", std::vector<float>(AudioClip::kSampleRate, 0.0f));
            return empty;
        }
        return *clip;
    }
    static ClipLibrary* library;
};

ClipLibrary* ClipSynthTest::library = nullptr;

}  // namespace

TEST_F(ClipSynthTest, EveryEffectIsShortAudibleUnclippedAndStartsAndEndsSilent) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const AudioClip& clip = Clip(name);
        EXPECT_EQ(clip.name(), name);
        EXPECT_GT(clip.duration(), 0.02);
        EXPECT_LT(clip.duration(), 2.5);
        EXPECT_GT(Rms(clip.samples()), 0.03) << "audible";
        EXPECT_LT(clip.Peak(), 0.9f) << "headroom below full scale";
        EXPECT_GT(clip.Peak(), 0.5f) << "normalized, not left quiet";
        // A clip that starts or stops on a non-zero sample clicks.
        EXPECT_LT(std::fabs(clip.samples().front()), 0.01f);
        EXPECT_LT(std::fabs(clip.samples().back()), 0.01f);
        // ASSERT rather than EXPECT: the first bad sample ends the test instead of reporting
        // thousands.
        for (float v : clip.samples()) ASSERT_TRUE(std::isfinite(v));
    }
}

TEST_F(ClipSynthTest, TheSetHoldsEveryNameOnceAndNoTwoClipsAreTheSame) {
    std::vector<std::string> expected = kEffects;
    expected.push_back("music");
    std::vector<std::string> names = library->Names();
    std::sort(expected.begin(), expected.end());
    // Only the expected names are sorted, so this also requires Names() to come back in sorted
    // order.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(ClipSynth::Build("no_such_clip"), nullptr);

    for (size_t a = 0; a < names.size(); ++a)
        for (size_t b = a + 1; b < names.size(); ++b)
            EXPECT_NE(Clip(names[a]).samples(), Clip(names[b]).samples())
                << names[a] << " vs " << names[b];
}

TEST_F(ClipSynthTest, BuildingTwiceGivesTheSameSamples) {
    for (const std::string& name :
         {std::string("target"), std::string("shot"), std::string("music")}) {
        SCOPED_TRACE(name);
        // Exact float equality: a clip may not depend on an unseeded random source or on what was
        // built before it.
        EXPECT_EQ(ClipSynth::Build(name)->samples(), Clip(name).samples());
    }
}

TEST_F(ClipSynthTest, HitNotesClimbAScaleInTheFifthOctave) {
    std::vector<double> pitches;
    for (int n = 1; n <= ClipSynth::kNoteCount; ++n) {
        pitches.push_back(EstimatePitch(Clip(ClipSynth::NoteName(n)).samples()));
    }
    // 3% allows about 507.6 to 538.9 Hz, which shuts out both neighbouring semitones, B4 at 493.9
    // and C#5 at 554.4.
    EXPECT_NEAR(pitches.front(), 523.25, 523.25 * 0.03) << "the first hit is a C5";
    for (size_t i = 1; i < pitches.size(); ++i) {
        SCOPED_TRACE(i);
        const double step = pitches[i] / pitches[i - 1];
        // Between a semitone and a fourth: a scale, not an octave jump or a
        // misread partial.
        EXPECT_GT(step, 1.05);
        EXPECT_LT(step, 1.34);
    }
}

TEST_F(ClipSynthTest, MusicLoopsWithoutASeamAndSitsBelowTheEffects) {
    const AudioClip& music = Clip("music");
    const std::vector<float>& s = music.samples();
    EXPECT_GE(music.duration(), 8.0);
    EXPECT_LE(music.duration(), 16.0);
    EXPECT_LT(music.Peak(), 0.5f * Clip("click").Peak());
    EXPECT_GT(Rms(s), 0.01);

    // The largest jump inside the clip is the yardstick for the seam, so the limits follow the
    // music's own level and brightness.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    const float seam = std::fabs(s.front() - s.back());
    EXPECT_LT(seam, 0.25f * largestStep) << "the jump from the last sample to the first";
    // The slope carries over too, or the seam would be a kink.
    const float slopeEnd = s[s.size() - 1] - s[s.size() - 2];
    const float slopeStart = s[1] - s[0];
    EXPECT_LT(std::fabs(slopeEnd - slopeStart), 0.25f * largestStep);
    // A loop that fades out and back in "joins" at zero but dips audibly.
    const size_t quarterSecond = AudioClip::kSampleRate / 4;
    EXPECT_GT(Rms(s, s.size() - quarterSecond), 0.3 * Rms(s));
    EXPECT_GT(Rms(s, 0, quarterSecond), 0.3 * Rms(s));
}
