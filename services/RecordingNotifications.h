#pragma once
// Local notifications for tests: what is pending, as a system would keep
// it, and every scheduling asked for.
#include <vector>

#include "platform/notify/LocalNotifications.h"

namespace kelvadi {

class RecordingNotifications final : public engine::LocalNotifications {
  public:
    std::vector<engine::LocalNotification> pending;
    std::vector<engine::LocalNotification> scheduled;
    int cancels = 0;

    void CancelAll() override {
        ++cancels;
        pending.clear();
    }
    void Schedule(const engine::LocalNotification& notification) override {
        pending.push_back(notification);
        scheduled.push_back(notification);
    }
};

}  // namespace kelvadi
