#pragma once
// Clips by name. Game code names its sounds ("click", "note_3"); the library
// turns a name into the clip a backend plays.
//
// A clip may be added as a recipe instead: it is made the first time it is
// asked for, once for the library and every copy of it (a run that never
// plays a sound never pays for making it).
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class ClipLibrary {
  public:
    using ClipMaker = std::function<std::shared_ptr<AudioClip>()>;

    ClipLibrary() = default;
    explicit ClipLibrary(const std::vector<std::shared_ptr<AudioClip>>& clips);

    // Adds a clip under its name, replacing a clip of the same name. A null
    // clip is ignored.
    void Add(std::shared_ptr<AudioClip> clip);
    // Adds `name`, made by `make` when it is first found (from any thread).
    // A maker answering nullptr leaves the name without a clip.
    void AddOnFirstUse(std::string name, ClipMaker make);
    // The clip, or nullptr when none has this name.
    std::shared_ptr<AudioClip> Find(std::string_view name) const;
    // Whether the name is known; never makes a clip.
    bool Contains(std::string_view name) const;
    size_t size() const { return m_clips.size(); }
    // Sorted, for listings and messages.
    std::vector<std::string> Names() const;

  private:
    class Slot {
      public:
        explicit Slot(std::shared_ptr<AudioClip> clip) : m_clip(std::move(clip)) {}
        explicit Slot(ClipMaker make) : m_make(std::move(make)) {}
        std::shared_ptr<AudioClip> Get();

      private:
        ClipMaker m_make;
        std::once_flag m_made;
        std::shared_ptr<AudioClip> m_clip;
    };
    std::unordered_map<std::string, std::shared_ptr<Slot>> m_clips;
};

}  // namespace engine
