#pragma once
// The reminder: each time the main scene wakes, the game withdraws the
// reminder it scheduled before and schedules one new one, inviting the
// player back, so at most one is ever pending. The time is chosen by the
// hour of the start (ReminderFor); the system that shows it is the one
// given with UseNotifications.
#include <ctime>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/notify/LocalNotifications.h"

namespace kelvadi {

class NotificationController final : public engine::Component {
    KV_COMPONENT(NotificationController)

  public:
    static inline engine::Ref<NotificationController> instance_Noti;
    std::string nameGame = "kelvadi";

    // The application's product name (a setting) and the system that shows
    // reminders; nullptr: reminders are not available here, which is said
    // once in the log at each start.
    static void UseNotifications(std::shared_ptr<engine::LocalNotifications> notifications,
                                 std::string productName);

    template <typename V>
    void Reflect(V& v) {
        v("nameGame", nameGame);
    }

    void Awake() override;

    // The reminder for a start at local time `now`, titled `title`. A start
    // in the hours 12 or 22 would aim earlier the same day; such a reminder
    // goes to the same time the next day, so it is never due in the past.
    static engine::LocalNotification ReminderFor(const std::tm& now, const std::string& title);
    // "Push_Notification_<id>_Title<title>_Time = <delay>", as the log writes it.
    static std::string ScheduleLine(const engine::LocalNotification& reminder);
};

}  // namespace kelvadi
