#include <gtest/gtest.h>

#include "art/ClipSynth.h"
#include "helpers/DiskAudioRecording.h"

using namespace kelvadi;
using testing_helpers::MixRecording;
using testing_helpers::RecordMix;

// The loudest moment of play: a target breaks while the ball's hit note
// rings, over the music at the volume the main scene gives it. Measured on
// the real mixer's output.
TEST(SoundMix, ATargetBreakingOverANoteAndTheMusicNeverReachesFullScale) {
    const engine::ClipLibrary clips = ClipSynth::BuildGameLibrary();
    for (int note = 1; note <= ClipSynth::kNoteCount; ++note) {
        SCOPED_TRACE(ClipSynth::NoteName(note));
        const MixRecording mix = RecordMix(
            [&](engine::SdlMixerBackend& mixer) {
                mixer.SetVolume(3, 0.6f);
                mixer.PlayLooped(3, clips.Find("music"));
                mixer.PlayOneShot(2, clips.Find(ClipSynth::NoteName(note)));
                mixer.PlayOneShot(1, clips.Find("target"));
            },
            {1, 2});
        ASSERT_FALSE(mix.samples.empty());
        EXPECT_EQ(mix.AtFullScale(), 0) << "samples clipped";
        EXPECT_LT(mix.Peak(), 1.0f);
        EXPECT_GT(mix.Peak(), ClipSynth::kEffectPeak) << "kept loud, not turned down wholesale";
    }
}
