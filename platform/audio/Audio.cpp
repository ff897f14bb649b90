/*
 * Holds the one backend, clip library and id counter that the whole process shares, and forwards
 * calls to them. An AudioSource fetches the backend here, takes an id, looks its clip up by name
 * and then talks to the backend directly. Without a backend, the per-frame update does nothing.
 */
#include "platform/audio/Audio.h"

#include <set>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct Service {
    std::unique_ptr<AudioBackend> backend;
    ClipLibrary clips;
    std::set<std::string, std::less<>> reportedMissing;
    AudioSourceId lastSource = 0;
};

Service& TheService() {
    static Service service;
    return service;
}

}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Service& s = TheService();
    s.backend.reset();  // the old device closes before a new one may open
    s.backend = std::move(backend);
}

AudioBackend* Audio::backend() {
    return TheService().backend.get();
}

void Audio::SetClips(ClipLibrary clips) {
    Service& s = TheService();
    s.clips = std::move(clips);
    // A name missing from the old library may be reported again for the new one.
    s.reportedMissing.clear();
}

const ClipLibrary& Audio::clips() {
    return TheService().clips;
}

std::shared_ptr<AudioClip> Audio::FindClip(std::string_view name) {
    if (name.empty()) return nullptr;
    Service& s = TheService();
    if (auto clip = s.clips.Find(name)) return clip;
    if (s.reportedMissing.find(name) == s.reportedMissing.end()) {
        s.reportedMissing.emplace(name);
        Log::Warning("Audio: no clip named \"{}\" ({} clips loaded)", name, s.clips.size());
    }
    return nullptr;
}

AudioSourceId Audio::NewSourceId() {
    // Counts up before returning, so the first id is 1 and 0 stays free.
    return ++TheService().lastSource;
}

void Audio::Update(double unscaledDeltaSeconds) {
    if (AudioBackend* b = backend()) b->Update(unscaledDeltaSeconds);
}

// lastSource is kept, so ids stay unique across a shutdown.
void Audio::Shutdown() {
    Service& s = TheService();
    s.backend.reset();
    s.clips = ClipLibrary();
    s.reportedMissing.clear();
}

}  // namespace engine
