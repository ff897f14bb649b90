#pragma once
// The process's sound service: the backend every AudioSource plays through
// and the clips their names refer to. The app installs both at start-up
// (SdlMixerBackend::CreateOrNull and the game's synthesized clips), tests
// install a NullAudioBackend; with no backend every play does nothing.
//
// Once a frame the app calls Update with the frame's unscaled time, and
// Shutdown before SDL_Quit.
#include <memory>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipLibrary.h"

namespace engine {

class Audio {
  public:
    // Replaces the backend (the old one is closed: its voices end). nullptr
    // makes the game silent.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* backend();
    // The backend as its own type, or nullptr when another kind is installed
    // (tests: Audio::backendAs<NullAudioBackend>()).
    template <typename T>
    static T* backendAs() {
        return dynamic_cast<T*>(backend());
    }

    static void SetClips(ClipLibrary clips);
    static const ClipLibrary& clips();
    // The clip of that name. An unknown name is reported once in the log
    // (naming it) and gives nullptr; an empty name gives nullptr quietly.
    static std::shared_ptr<AudioClip> FindClip(std::string_view name);

    // A fresh source id, never 0, never handed out twice in this process.
    static AudioSourceId NewSourceId();

    static void Update(double unscaledDeltaSeconds);
    // Drops the backend and the clips.
    static void Shutdown();
};

}  // namespace engine
