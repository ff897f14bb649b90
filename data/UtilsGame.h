#pragma once
// Static getters and setters over the preference store: the one place that
// knows every key, its composition, its default and its range. Every setter
// writes its key and flushes at once, so a value survives the game being
// killed right after the call; a change of several keys goes through Batch,
// so that a kill keeps all of it or none.
//
// What is read is what the game can use: a value outside its range reads as
// the nearest end of it (stars 0-3, the unlocked level 1-251, counters
// 0-kCounterCap); a decimal text under a number's key reads as its number;
// any other value of the wrong kind reads as the default after a copy of it
// is kept under "<key>.damaged" (each logged once per run), so a later write
// over the key loses nothing.
#include <functional>
#include <string>
#include <string_view>

#include "data/UserEmpty.h"

namespace engine {
class PreferenceStore;
}

namespace kelvadi {

class UtilsGame {
  public:
    // Set at start-up, before anything reads a preference. The identifier is
    // the application identifier from the settings file; most keys end with it.
    static void Configure(engine::PreferenceStore* store, std::string applicationId);
    static engine::PreferenceStore* store();
    static const std::string& applicationId();
    // Whether the internet is reachable; the platform adapter sets it.
    static void SetReachabilityProbe(std::function<bool()> probe);
    // Told each time the store could not make a change durable (a full disk,
    // a folder that became read-only): the change stays readable in memory
    // and the next write retries it, and the player should know. None: no one.
    static void SetSaveFailedListener(std::function<void()> listener);

    // Runs `changes`, a group of setters, as one durable write: the win's
    // bookkeeping, and every other change of several keys at once (points
    // turned into hints or skips, a wheel prize, a share reward). Returns
    // false when the write failed (logged; the values stay in memory and the
    // next flush retries the whole group) or no store is open.
    static bool Batch(const std::function<void()>& changes);

    // The highest a counter (hints, skips, points, wheel spins) reads as: far
    // beyond what play can earn, and far enough below INT_MAX that adding
    // any reward to it cannot overflow.
    static constexpr int kCounterCap = 1'000'000;
    static constexpr int kMaxStarsPerLevel = 3;
    // `counter` + `amount` kept within 0..kCounterCap: what a reward or a
    // purchase adds, never below 0 and never wrapping.
    static int CounterPlus(int counter, int amount);

    static int getHint();
    static int getSkip();
    static int getUserPoint();
    static int getUserStar();
    static void setHint();
    static void setSkip();
    static void setUserPoint();
    static void setUserStar();

    static int GetLevelAllUnlocked();
    static void SetLevelAllUnlocked(int level);
    static int GetStarForLevel(int level);
    static void SetStarForLevel(int level, int star);
    static int GetStarAllLevel();

    static bool IsCheckedBonusLevel(int level);
    static void setCheckedBonusLevel(int level);
    static int getWheelSpin();
    static void setWheelSpin(int spin);
    static int getDateNow();
    static void setDateNow(int day);
    // The share day is a day of the year; its year is kept beside it, so a
    // share does not block the same day of the next year. 0: a save from
    // before the year was kept (its day counts as this year's).
    static int getDateNowYear();
    static void setDateNowYear(int year);
    // Whether the stored share day is `day` (1..366) of `year`.
    static bool IsShareDay(int day, int year);
    static bool IsInstall();
    static void setInstall();
    static bool IsRate();
    static void setRate();

    static UserEmpty::TYPE_INAPP GetSelectedSKILL();
    static void setSelectedItemSKILL(UserEmpty::TYPE_INAPP type);
    static UserEmpty::TYPE_INAPP ConvertStringtoType(std::string_view data);

    static bool isConnectedNetwork();

    // The bookkeeping of a won level: newly gained stars become points and
    // raise the star total, the best result is kept, and the next level
    // opens. Replaying never lowers a result nor pays twice for a star.
    static void ApplyWinResult(int level, int stars);

    // Key names, public for the sound switches and for tests.
    static std::string PlainKey(std::string_view prefix);
    static std::string LevelKey(std::string_view prefix, int level);
    static constexpr std::string_view kSelectedSkillKey = "ZUNA_BONUCE_BUY_ITEM_SELECTED_SKILL";

  private:
    // The key's int within [lowest, highest], as the header describes.
    static int GetInt(const std::string& key, int defaultValue, int lowest, int highest);
    static void KeepDamagedValue(const std::string& key, std::string_view expected);
    static void SetIntAndFlush(const std::string& key, int value);
    // Flushes the open store; a failure goes to the listener.
    static bool Flush();
    static bool GetFlag(const std::string& key);
};

}  // namespace kelvadi
