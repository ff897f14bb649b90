/*
 * Opens a web page in the system browser after checking its address. Open asks Refusal for a
 * reason to say no and calls the launcher only when there is none. The launcher is passed in, so
 * the checks do not depend on how a browser is started; LaunchXdgOpen starts one through xdg-open.
 */
#include "platform/net/BrowserOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/core/Log.h"

// POSIX leaves it to the program to declare this, and it must be at global scope.
extern char** environ;

namespace engine {

namespace {

constexpr std::string_view kScheme = "https://";
// Far longer than any page the game links to, far shorter than argv limits.
constexpr size_t kMaxLength = 2048;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The authority part: after the scheme, up to the path, query or fragment.
std::string_view Authority(std::string_view address) {
    address.remove_prefix(kScheme.size());
    return address.substr(0, address.find_first_of("/?#"));
}

}  // namespace

BrowserOpener::BrowserOpener(std::vector<std::string> allowedHosts, Launcher launcher)
    : m_launcher(std::move(launcher)) {
    // Hosts are stored in lower case to match the lowered host in Refusal. With no hosts left,
    // every address is refused.
    for (const std::string& host : allowedHosts)
        if (!host.empty()) m_hosts.push_back(Lower(host));
}

std::string BrowserOpener::HostOf(std::string_view address) {
    if (address.size() < kScheme.size() || Lower(address.substr(0, kScheme.size())) != kScheme)
        return {};
    return Lower(Authority(address));
}

std::optional<std::string> BrowserOpener::Refusal(std::string_view address) const {
    if (address.empty()) return "the address is empty";
    if (address.size() > kMaxLength) return "the address is longer than 2048 characters";
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7F)
            return "the address holds a space, a control or a non-ASCII character";
    // Must come before Authority, which cuts off the scheme's length without looking at it.
    if (Lower(address.substr(0, std::min(address.size(), kScheme.size()))) != kScheme)
        return "only https addresses are opened";
    const std::string_view authority = Authority(address);
    if (authority.empty()) return "the address names no host";
    if (authority.find('@') != std::string_view::npos) return "the address carries a user name";
    if (authority.find(':') != std::string_view::npos) return "the address names a port";
    const std::string host = Lower(authority);
    // The whole host must match, so an entry for a domain does not admit its subdomains.
    if (std::find(m_hosts.begin(), m_hosts.end(), host) == m_hosts.end())
        return "the host " + host + " is not one the settings allow";
    return std::nullopt;
}

bool BrowserOpener::Open(std::string_view address) const {
    if (auto why = Refusal(address)) {
        // Logged without the address itself when it is not printable.
        Log::Warning("not opening a page: {}", *why);
        return false;
    }
    if (!m_launcher) return false;
    const std::string checked(address);
    if (!m_launcher(checked)) {
        Log::Warning("the browser could not be started for {}", checked);
        return false;
    }
    return true;
}

bool BrowserOpener::LaunchXdgOpen(const std::string& address) {
    // Local copies, because argv needs writable characters. The address is one argument and passes
    // through no shell here.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Returns an error number rather than -1. Success means the program started, not that the page
    // opened.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open returns once the browser has the page; reap it off the frame.
    std::thread([child] {
        int status = 0;
        // Without this wait the finished child would stay a zombie; its exit status is not used.
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
