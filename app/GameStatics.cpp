/*
 * Empties the game's static singleton pointers, then puts the player's values and the level object
 * count back to their start.
 */
#include "app/GameStatics.h"

#include "data/UserEmpty.h"
#include "frontend/HomeManager.h"
#include "frontend/RootManager.h"
#include "frontend/SoundManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfor.h"
#include "services/AdsManager.h"
#include "services/GPSManager.h"
#include "services/HandleAnalytics.h"
#include "services/LeaderboardPanel.h"
#include "services/NotificationController.h"

namespace kelvadi {

void ResetGameStatics() {
    GameManager::_instance = nullptr;
    HomeManager::InstanceHome = nullptr;
    RootManager::InstanceRoot = nullptr;
    SoundManager::Instance = nullptr;
    // BuildMainScene creates the ads object only while this pointer is empty, so a stale one would
    // leave the next game without its own. The same holds for GPSManager below.
    AdsManager::InstanceAds = nullptr;
    GPSManager::Instance = nullptr;
    LeaderboardPanel::InstancePanel = nullptr;
    HandleAnalytics::InstanceAnalytics = nullptr;
    NotificationController::instance_Noti = nullptr;
    UserEmpty::ResetToInitialValues();
    LevelInfor::Reset_Number_Object();
}

}  // namespace kelvadi
