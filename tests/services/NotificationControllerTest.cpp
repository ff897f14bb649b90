// The reminder's schedule by the hour of the start, and one reminder left
// pending however often the game starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "helpers/GameHarness.h"
#include "services/NotificationController.h"
#include "services/RecordingNotifications.h"

using namespace testing_helpers;
using kelvadi::NotificationController;

namespace {

// The schedule is local time; the cases are written in UTC.
class UtcZone {
  public:
    UtcZone() {
        // Copied into a string, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* tz = std::getenv("TZ")) m_saved = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Puts the zone back for later tests. An unset TZ is not the same as an empty one, so without
    // a saved value the variable is removed.
    ~UtcZone() {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> m_saved;
};

// Takes the month as 1 to 12 and the full year; tm counts from 0 and from 1900, so March 2026 is
// stored as 2 and 126. mktime fills in the weekday and day of the year, reading the fields as
// local time.
std::tm At(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    std::mktime(&t);
    return t;
}

// Formats in UTC whatever TZ says, which matches mktime only while UtcZone is in force.
std::string Stamp(std::time_t t) {
    std::tm out{};
    gmtime_r(&t, &out);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &out);
    return text;
}

}  // namespace

TEST(NotificationController, TheReminderIsChosenByTheHourOfTheStart) {
    // Has to come before the table, whose entries already call mktime through At().
    const UtcZone utc;
    struct Case {
        std::tm now;
        int id;
        long long delay;
        const char* due;
        const char* message;
    };
    const char* comeBack =
        "Let's come back to Kelvadi to have relaxing moments and reward some cool gifts!";
    // The delay runs from the start to the due time: from 9:00 to 11:45 the next day is 24 h plus
    // 2 h 45 min, 86400 + 9900 = 96300 seconds. The last two cases cross the end of a month and of
    // a year.
    const Case cases[] = {
        {At(2026, 3, 10, 9, 0), 1, 96300, "2026-03-11 11:45:00", comeBack},
        // 11:45 and 21:30 have passed that day: the same time the next day.
        {At(2026, 3, 10, 12, 30), 1, 83700, "2026-03-11 11:45:00",
         "It's time to test your brain with cool levels! Let's play!"},
        {At(2026, 3, 10, 22, 10), 2, 84000, "2026-03-11 21:30:00",
         "New awesome puzzles for the best brain around here. Let's play!"},
        {At(2026, 1, 31, 23, 10), 1, 45300, "2026-02-01 11:45:00", comeBack},
        {At(2026, 12, 31, 23, 10), 1, 45300, "2027-01-01 11:45:00", comeBack},
    };
    for (const Case& c : cases) {
        // mktime may rewrite the struct it is given, so it works on a copy.
        std::tm now = c.now;
        const std::time_t start = std::mktime(&now);
        SCOPED_TRACE(Stamp(start));
        const engine::LocalNotification n = NotificationController::ReminderFor(c.now, "Kelvadi");
        EXPECT_EQ(n.id, c.id);
        EXPECT_EQ(n.delaySeconds, c.delay);
        EXPECT_EQ(Stamp(start + static_cast<std::time_t>(n.delaySeconds)), c.due);
        EXPECT_EQ(n.message, c.message);
        EXPECT_EQ(n.title, "Kelvadi");
        EXPECT_EQ(n.tickerText, "Kelvadi");
        EXPECT_TRUE(n.sound && n.vibration && n.light);
        EXPECT_EQ(n.largeIcon, "app_icon");
    }
    engine::LocalNotification n;
    n.id = 2;
    n.title = "Kelvadi";
    n.delaySeconds = 84000;
    EXPECT_EQ(NotificationController::ScheduleLine(n),
              "Push_Notification_2_TitleKelvadi_Time = 84000");
}

TEST(NotificationController, TwoStartsLeaveOneReminder) {
    auto system = std::make_shared<kelvadi::RecordingNotifications>();
    for (int start = 0; start < 2; ++start) {
        // The game ends with each pass while system lives on, as pending reminders outlast a
        // restart.
        GameHarness game({.withoutPlay = true, .notifications = system});
        game.RunSeconds(0.2);
        ASSERT_TRUE(NotificationController::instance_Noti);
        EXPECT_EQ(NotificationController::instance_Noti->nameGame, "Kelvadi");
    }
    EXPECT_EQ(system->cancels, 2);
    EXPECT_EQ(system->scheduled.size(), 2u);
    // Both starts schedule, but each cancels first, so only the second reminder is left.
    ASSERT_EQ(system->pending.size(), 1u);
    EXPECT_GT(system->pending[0].delaySeconds, 0);
    // The hour is the real clock's, so only a range can be checked; the longest delay in the table
    // above, 96300, is well under 172800.
    EXPECT_LE(system->pending[0].delaySeconds, 48 * 3600);
}
