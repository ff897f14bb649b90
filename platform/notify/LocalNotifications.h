#pragma once
// The desktop's (or phone's) local notifications, as the game sees them:
// withdraw what this application scheduled, schedule one. Adapters live in
// services/; scheduling is left to the system and reports nothing back.
#include <string>

namespace engine {

struct LocalNotification {
    int id = 1;
    long long delaySeconds = 0;  // from now
    std::string title;
    std::string message;
    std::string tickerText;
    bool sound = true;
    bool vibration = true;
    bool light = true;
    std::string smallIcon = "star";
    float smallIconColor[4] = {0, 0.5f, 0, 1};  // red, green, blue, alpha
    std::string largeIcon = "app_icon";
};

class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    virtual void CancelAll() = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
};

}  // namespace engine
