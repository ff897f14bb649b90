/*
 * Replaces the pending reminder each time the component wakes. Awake takes the product name and
 * the notification system from the shared setup, cancels what was scheduled, and has ReminderFor
 * pick text and delay from the local hour. The setup must therefore be given through
 * UseNotifications before the component wakes. Without a notification system the reminder is still
 * worked out and logged, but not scheduled.
 */
#include "services/NotificationController.h"

#include <chrono>
#include <cmath>

#include "platform/core/Log.h"

namespace kelvadi {

using engine::LocalNotification;
using engine::LocalNotifications;
using engine::Log;

namespace {

struct NotifySetup {
    std::shared_ptr<LocalNotifications> notifications;
    std::string productName = "kelvadi";
};

NotifySetup& Setup() {
    static NotifySetup setup;
    return setup;
}

constexpr const char* kMorningText = "It's time to test your brain with cool levels! Let's play!";
constexpr const char* kEveningText =
    "New awesome puzzles for the best brain around here. Let's play!";
constexpr const char* kComeBackText =
    "Let's come back to Kelvadi to have relaxing moments and reward some cool gifts!";

// Seconds from `now` to `days` days later at hour:minute:00, local time
// (mktime normalises the day past a month's or year's end, and daylight
// saving is the system's to apply).
long long SecondsUntil(const std::tm& now, int days, int hour, int minute) {
    std::tm from = now;
    // -1 lets mktime decide whether daylight saving applies to each of the two times. A night when
    // the clocks change then gives a delay an hour longer or shorter, and the reminder still comes
    // at the intended wall-clock time.
    from.tm_isdst = -1;
    std::tm target = now;
    target.tm_mday += days;
    target.tm_hour = hour;
    target.tm_min = minute;
    target.tm_sec = 0;
    target.tm_isdst = -1;
    const std::time_t a = std::mktime(&from);
    const std::time_t b = std::mktime(&target);
    return static_cast<long long>(std::floor(std::difftime(b, a)));
}

}  // namespace

void NotificationController::UseNotifications(std::shared_ptr<LocalNotifications> notifications,
                                              std::string productName) {
    Setup() = {std::move(notifications), std::move(productName)};
}

LocalNotification NotificationController::ReminderFor(const std::tm& now,
                                                      const std::string& title) {
    LocalNotification reminder;
    reminder.title = title;
    reminder.tickerText = title;
    // The hour alone decides, so 12:00 to 12:59 counts as this case. A start at 12:30:00 aims at
    // 11:45 the next day, 23 h 15 min away, which is 83700 seconds when no clock change falls
    // between.
    if (now.tm_hour == 12) {
        reminder.id = 1;
        reminder.message = kMorningText;
        reminder.delaySeconds = SecondsUntil(now, 1, 11, 45);
    } else if (now.tm_hour == 22) {
        // A start at 22:10:00 aims at 21:30 the next day: 23 h 20 min, or 84000 seconds without a
        // clock change.
        reminder.id = 2;
        reminder.message = kEveningText;
        reminder.delaySeconds = SecondsUntil(now, 1, 21, 30);
    } else {
        // Every other hour also aims at the next day, never the same one: a start at 09:00:00
        // waits 26 h 45 min, or 96300 seconds.
        reminder.id = 1;
        reminder.message = kComeBackText;
        reminder.delaySeconds = SecondsUntil(now, 1, 11, 45);
    }
    return reminder;
}

std::string NotificationController::ScheduleLine(const LocalNotification& reminder) {
    return "Push_Notification_" + std::to_string(reminder.id) + "_Title" + reminder.title +
           "_Time = " + std::to_string(reminder.delaySeconds);
}

void NotificationController::Awake() {
    instance_Noti = this;
    nameGame = Setup().productName;
    LocalNotifications* notifications = Setup().notifications.get();
    // Must come before Schedule, or it would withdraw the new reminder too. Cancelling everything
    // also covers an earlier reminder made under the other id.
    if (notifications) notifications->CancelAll();
    Log::Debug("Push Notification Start");
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm now{};
    localtime_r(&t, &now);
    const LocalNotification reminder = ReminderFor(now, nameGame);
    Log::Debug("{}", ScheduleLine(reminder));
    if (notifications)
        notifications->Schedule(reminder);
    else
        Log::Debug("reminders are not available here: no desktop service manager to time them");
}

}  // namespace kelvadi
