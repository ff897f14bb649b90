#pragma once
// Whether the internet can be reached, as far as the operating system can
// say without sending anything: a route to the outside exists when the
// routing table has a default route (IPv4 or IPv6) that is up, not a reject
// route, and not on the loopback interface. It answers "a route exists",
// not "the far end answers": the game only uses it to decide whether to
// offer something that needs the network, or to say the network is missing.
//
// KELVADI_NETWORK=online or offline forces the answer (tests, and a player
// who wants no network offers); anything else, or unset, asks the tables.
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

class Reachability {
  public:
    enum class Mode { Probe, ForceOnline, ForceOffline };

    struct Options {
        Mode mode = Mode::Probe;
        std::filesystem::path ipv4Routes = "/proc/net/route";
        std::filesystem::path ipv6Routes = "/proc/net/ipv6_route";
    };

    explicit Reachability(Options options) : m_options(std::move(options)) {}
    // The probe of this machine, in the mode KELVADI_NETWORK asks for.
    static Reachability FromEnvironment();

    // Reads the tables on every call: a cable plugged in meanwhile counts.
    bool IsReachable() const;
    Mode mode() const { return m_options.mode; }

    // "online" / "offline" force; empty means probe; anything else is not a
    // mode (logged by FromEnvironment, which then probes).
    static std::optional<Mode> ParseMode(std::string_view text);
    // A missing or unreadable table counts as no route.
    static bool HasDefaultRouteV4(const std::filesystem::path& table);
    static bool HasDefaultRouteV6(const std::filesystem::path& table);

  private:
    Options m_options;
};

}  // namespace engine
