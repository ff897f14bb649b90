/*
 * Judges from the kernel's routing tables, read as text, whether a way out of this machine exists.
 * FromEnvironment settles the mode once, and IsReachable then either returns the forced answer or
 * scans the tables. Both scanners skip a row with too few fields and stop at the first default
 * route that Usable accepts. No result is kept between calls.
 */
#include "platform/net/Reachability.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Route flags of the kernel's tables (linux/route.h, linux/ipv6_route.h).
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// Flags 0x0003 on eth0 pass, since the up bit is set and the reject bit is not; 0x0201 fails on
// the reject bit.
bool Usable(unsigned long flags, std::string_view iface) {
    return (flags & kRouteUp) != 0 && (flags & kRouteReject) == 0 && iface != "lo";
}

}  // namespace

std::optional<Reachability::Mode> Reachability::ParseMode(std::string_view text) {
    if (text.empty() || text == "auto") return Mode::Probe;
    if (text == "online") return Mode::ForceOnline;
    if (text == "offline") return Mode::ForceOffline;
    return std::nullopt;
}

Reachability Reachability::FromEnvironment() {
    Options options;
    if (const char* value = std::getenv("KELVADI_NETWORK")) {
        // An unknown word leaves options.mode at Probe, its default, so only the exact words force
        // an answer.
        if (auto mode = ParseMode(value))
            options.mode = *mode;
        else
            Log::Warning("KELVADI_NETWORK={} is not online, offline or auto: asking the routes",
                         value);
    }
    return Reachability(std::move(options));
}

bool Reachability::IsReachable() const {
    switch (m_options.mode) {
        case Mode::ForceOnline:
            return true;
        case Mode::ForceOffline:
            return false;
        case Mode::Probe:
            break;
    }
    // The IPv6 table is read only when the IPv4 one has no usable default route.
    return HasDefaultRouteV4(m_options.ipv4Routes) || HasDefaultRouteV6(m_options.ipv6Routes);
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT,
// after a header line; addresses and flags in hexadecimal.
bool Reachability::HasDefaultRouteV4(const std::filesystem::path& table) {
    std::ifstream in(table);
    std::string line;
    // A file that did not open fails here too, as does an empty one.
    if (!std::getline(in, line)) return false;  // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCount, use, metric, mask;
        if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >>
              mask))
            continue;
        // A default route matches every address, so destination and mask are both zero; a row with
        // mask 00FFFFFF covers one network only and is skipped.
        if (destination != "00000000" || mask != "00000000") continue;
        if (Usable(std::strtoul(flags.c_str(), nullptr, 16), iface)) return true;
    }
    return false;
}

// Destination, its prefix length, source, its prefix length, next hop,
// metric, reference count, use, flags, interface; no header.
bool Reachability::HasDefaultRouteV6(const std::filesystem::path& table) {
    std::ifstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, next, metric, refCount, use, flags,
            iface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> next >> metric >>
              refCount >> use >> flags >> iface))
            continue;
        // The prefix length is two hexadecimal digits; 00 with an all-zero destination is ::/0,
        // the IPv6 default route.
        if (prefix != "00" || destination.find_first_not_of('0') != std::string::npos) continue;
        if (Usable(std::strtoul(flags.c_str(), nullptr, 16), iface)) return true;
    }
    return false;
}

}  // namespace engine
