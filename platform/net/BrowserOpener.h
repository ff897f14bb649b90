#pragma once
// Opens a web page in the player's browser, for the few pages the game links
// to (privacy policy, terms). Only an https address on one of the configured
// hosts is opened; anything else is refused with the reason logged. The
// address reaches the opener as one argument of a program started without a
// shell (xdg-open), so no character of it is ever interpreted.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BrowserOpener {
  public:
    // Hands a checked address to the browser; false when it could not.
    using Launcher = std::function<bool(const std::string& address)>;

    explicit BrowserOpener(std::vector<std::string> allowedHosts,
                           Launcher launcher = &LaunchXdgOpen);

    // True when the address was accepted and handed to the launcher.
    bool Open(std::string_view address) const;

    // Why `address` may not be opened, or none when it may.
    std::optional<std::string> Refusal(std::string_view address) const;

    // The host of an https address ("" when it has none or is not https).
    static std::string HostOf(std::string_view address);
    // posix_spawnp of xdg-open with the address as its only argument; the
    // child is reaped in the background.
    static bool LaunchXdgOpen(const std::string& address);

  private:
    std::vector<std::string> m_hosts;  // lower case
    Launcher m_launcher;
};

}  // namespace engine
