/*
 * Maps names to shared slots, each holding a finished clip or a maker that runs on the first Find.
 * Listing, counting and Contains look at the keys alone, so they make nothing.
 */
#include "platform/audio/ClipLibrary.h"

#include <algorithm>

namespace engine {

std::shared_ptr<AudioClip> ClipLibrary::Slot::Get() {
    // The result is kept even when it is nullptr, so the maker is not asked again.
    if (m_make) std::call_once(m_made, [this] { m_clip = m_make(); });
    return m_clip;
}

ClipLibrary::ClipLibrary(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    for (const auto& c : clips) Add(c);
}

void ClipLibrary::Add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    // The name is copied out first, because the clip is moved into its slot next.
    std::string key = clip->name();
    // Copies of the library keep their old slot; only this map gets the new one.
    m_clips[std::move(key)] = std::make_shared<Slot>(std::move(clip));
}

void ClipLibrary::AddOnFirstUse(std::string name, ClipMaker make) {
    if (!make) return;
    m_clips[std::move(name)] = std::make_shared<Slot>(std::move(make));
}

std::shared_ptr<AudioClip> ClipLibrary::Find(std::string_view name) const {
    auto it = m_clips.find(std::string(name));
    return it == m_clips.end() ? nullptr : it->second->Get();
}

bool ClipLibrary::Contains(std::string_view name) const {
    return m_clips.find(std::string(name)) != m_clips.end();
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(m_clips.size());
    for (const auto& [name, clip] : m_clips) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
