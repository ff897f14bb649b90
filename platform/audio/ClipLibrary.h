#pragma once
// Clips by name. Game code names its sounds ("click", "note_3"); the library
// turns a name into the clip a backend plays.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class ClipLibrary {
  public:
    ClipLibrary() = default;
    explicit ClipLibrary(const std::vector<std::shared_ptr<AudioClip>>& clips);

    // Adds a clip under its name, replacing a clip of the same name. A null
    // clip is ignored.
    void Add(std::shared_ptr<AudioClip> clip);
    // The clip, or nullptr when none has this name.
    std::shared_ptr<AudioClip> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    size_t size() const { return m_clips.size(); }
    // Sorted, for listings and messages.
    std::vector<std::string> Names() const;

  private:
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> m_clips;
};

}  // namespace engine
