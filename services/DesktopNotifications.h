#pragma once
// Reminders on a Linux desktop: a user-level timer of the service manager
// (a transient systemd unit, "kelvadi-reminder") that runs the freedesktop
// notification client when it fires, with fixed arguments and no shell.
// Cancelling stops that unit. Nothing leaves the machine.
#include <memory>
#include <string>
#include <vector>

#include "platform/notify/LocalNotifications.h"

namespace kelvadi {

class DesktopNotifications final : public engine::LocalNotifications {
  public:
    static constexpr const char* kUnit = "kelvadi-reminder";

    // The adapter when the user's service manager can be reached and the
    // tools are there; nullptr otherwise.
    static std::unique_ptr<DesktopNotifications> CreateOrNull();

    // The command lines, for a look without running them.
    std::vector<std::string> ScheduleCommand(const engine::LocalNotification& n) const;
    std::vector<std::string> CancelCommand() const;

    void CancelAll() override;
    void Schedule(const engine::LocalNotification& notification) override;

  private:
    DesktopNotifications(std::string systemdRun, std::string systemctl, std::string notifySend)
        : m_systemdRun(std::move(systemdRun)),
          m_systemctl(std::move(systemctl)),
          m_notifySend(std::move(notifySend)) {}

    std::string m_systemdRun, m_systemctl, m_notifySend;
};

}  // namespace kelvadi
