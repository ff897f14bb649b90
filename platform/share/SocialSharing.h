#pragma once
// The social-sharing service the game shares its link through: start-up
// with a completion and a visibility handler, whether it is up and whether
// a user is logged in, the app-activation event, and a link share whose
// outcome comes back on the main thread. Adapters live in services/; none
// of them sends anything off the machine.
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct LinkShare {
    std::string link;
    std::string title;
    std::string description;
    std::string pictureLink;
};

// What a share came back with. A completed share has a raw result text and
// neither an error nor the cancelled flag.
struct ShareResult {
    std::string error;
    bool cancelled = false;
    std::string rawResult;
};

class SocialSharing {
  public:
    // None: the service gave no result at all.
    using ResultHandler = std::function<void(const std::optional<ShareResult>& result)>;

    virtual ~SocialSharing() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool shown)> onVisibilityChange) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void ActivateApp() = 0;
    // One share at a time: a new one replaces the handler of the last.
    virtual void ShareLink(const LinkShare& share, ResultHandler onResult) = 0;
};

}  // namespace engine
