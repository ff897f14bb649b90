#include "services/DesktopNotifications.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/notify/ProgramRun.h"

namespace kelvadi {

using engine::Log;
using engine::ProgramRun;

std::unique_ptr<DesktopNotifications> DesktopNotifications::CreateOrNull() {
    // The user's manager listens on its private socket in the runtime folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (!runtime || runtime[0] != '/' ||
        !std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec))
        return nullptr;
    auto run = ProgramRun::Find("systemd-run");
    auto ctl = ProgramRun::Find("systemctl");
    auto notify = ProgramRun::Find("notify-send");
    if (!run || !ctl || !notify) return nullptr;
    return std::unique_ptr<DesktopNotifications>(new DesktopNotifications(*run, *ctl, *notify));
}

std::vector<std::string> DesktopNotifications::ScheduleCommand(
    const engine::LocalNotification& n) const {
    // The system timer cannot go back in time; a due reminder fires at once.
    const long long delay = n.delaySeconds < 1 ? 1 : n.delaySeconds;
    return {m_systemdRun,
            "--user",
            "--collect",
            "--quiet",
            "--on-active=" + std::to_string(delay),
            std::string("--unit=") + kUnit,
            m_notifySend,
            "--app-name=" + n.title,
            "--icon=" + n.largeIcon,
            "--urgency=normal",
            "--",
            n.title,
            n.message};
}

std::vector<std::string> DesktopNotifications::CancelCommand() const {
    return {m_systemctl, "--user", "stop", std::string(kUnit) + ".timer",
            std::string(kUnit) + ".service"};
}

void DesktopNotifications::CancelAll() {
    // Nothing pending is not a failure: the status is not looked at.
    ProgramRun::RunAndWait(CancelCommand());
}

void DesktopNotifications::Schedule(const engine::LocalNotification& notification) {
    if (ProgramRun::RunAndWait(ScheduleCommand(notification)) != 0)
        Log::Warning("the reminder could not be scheduled with the user's service manager");
}

}  // namespace kelvadi
