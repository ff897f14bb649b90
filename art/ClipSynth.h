#pragma once
// The game's sounds, synthesized in code: the project ships no sound files.
// Every clip is mono float at AudioClip::kSampleRate, deterministic (noise is
// seeded per clip), starts and ends at silence, and is peak-normalized: the
// effects to about -3 dBFS, the music lower so that effects stay on top.
//
// Clip names:
//   "click"    UI button click          "shot"    slingshot release
//   "bounce"   soft thud on a wall      "target"  a block breaking
//   "star"     a star collected         "lose"    level lost
//   "winner"   level won (fanfare)      "note_1".."note_7"  the ball's hits,
//              a rising C major pentatonic from C5 on a mallet
//   "music"    a calm 12 s loop (four bars of 3 s): its last sample flows
//              into its first
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLibrary.h"

namespace kelvadi {

class ClipSynth {
  public:
    static constexpr int kNoteCount = 7;
    static constexpr float kEffectPeak = 0.708f;  // -3 dBFS
    static constexpr float kMusicPeak = 0.25f;    // -12 dBFS

    // The names of the standard set, effects first, "music" last.
    static const std::vector<std::string>& GameClipNames();
    // Builds one clip of the standard set; nullptr for an unknown name.
    static std::shared_ptr<engine::AudioClip> Build(std::string_view name);
    // The whole standard set, in the order of GameClipNames().
    static std::vector<std::shared_ptr<engine::AudioClip>> BuildGameClips();
    // The standard set by name, each clip made on its first use.
    static engine::ClipLibrary BuildGameLibrary();

    // The name of the n-th hit note, 1-based ("note_1"); the game clamps n
    // to [1, kNoteCount] before asking.
    static std::string NoteName(int n);
};

}  // namespace kelvadi
