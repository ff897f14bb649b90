#include "platform/audio/ClipLibrary.h"

#include <algorithm>

namespace engine {

ClipLibrary::ClipLibrary(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    for (const auto& c : clips) Add(c);
}

void ClipLibrary::Add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    std::string key = clip->name();
    m_clips[std::move(key)] = std::move(clip);
}

std::shared_ptr<AudioClip> ClipLibrary::Find(std::string_view name) const {
    auto it = m_clips.find(std::string(name));
    return it == m_clips.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(m_clips.size());
    for (const auto& [name, clip] : m_clips) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
