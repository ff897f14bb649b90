/*
 * Turns typed reads and writes of the game's progress into keyed access to one shared preference
 * store, and books the result of a won level. The store, the identifier that ends most keys and
 * the two callbacks are file-level state, so Configure has to run before saved values can be
 * reached. Integer reads pass through GetInt, which supplies defaults, limits the range and sets
 * damaged values aside; integer writes pass through SetIntAndFlush, and Batch joins several into
 * one. Several setters take no argument: they save what the matching UserEmpty field holds, so the
 * caller changes that field first.
 */
#include "data/UtilsGame.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <set>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace kelvadi {
namespace {

// Not owned: nothing here deletes it. While it is null, reads give their defaults and writes save
// nothing. Flush and KeepDamagedValue use it unchecked, so their callers test it first.
engine::PreferenceStore* gStore = nullptr;
std::string gApplicationId;
std::function<bool()> gReachability;
std::function<void()> gSaveFailed;
// Keys whose damage or range has been logged in this run: reads may come
// every frame, the log line once.
std::set<std::string, std::less<>> gReported;

constexpr std::string_view kHint = "ZUNA_BONUCE_HINT";
constexpr std::string_view kSkip = "ZUNA_BONUCE_SKIP";
constexpr std::string_view kUserPoint = "ZUNA_BONUCE_USERPOINT";
constexpr std::string_view kUserStar = "ZUNA_BONUCE_USER_STAR";
constexpr std::string_view kUnlocked = "ZUNA_BONUCE_UNLOCKED_LEVEL_";
constexpr std::string_view kStarLevel = "ZUNA_BONUCE_STAR_LEVEL_";
constexpr std::string_view kBonusLevel = "ZUNA_BONUCE_BONUS_LEVEL";
constexpr std::string_view kWheel = "ZUNA_BONUCE_WHEEL";
constexpr std::string_view kDateNow = "ZUNA_BONUCED_DATE_NOW";
constexpr std::string_view kDateNowYear = "ZUNA_BONUCED_DATE_NOW_YEAR";
constexpr std::string_view kInstall = "ZUNA_BONUCE_TRY_FREE_INSTALL";
constexpr std::string_view kRate = "ZUNA_BONUCE_TRY_FREE_RATE";

constexpr int kLevelCount = UserEmpty::kLevelCount;
// The unlocked level is one past the last level once that one is won.
constexpr int kHighestUnlocked = kLevelCount + 1;
// Three stars on each level: 250 levels give 750.
constexpr int kMaxStarTotal = kLevelCount * UtilsGame::kMaxStarsPerLevel;
// Leap years have a day 366. The day getter's lower limit is 0, its default, which matches no real
// day.
constexpr int kLastDayOfYear = 366;
constexpr int kLastYear = 9999;

// True only the first time a key comes in. Range and damage messages share the set, so a key
// logged for one is silent for the other until Configure empties it.
bool FirstReport(const std::string& key) {
    return gReported.insert(key).second;
}

}  // namespace

void UtilsGame::Configure(engine::PreferenceStore* store, std::string applicationId) {
    gStore = store;
    gApplicationId = std::move(applicationId);
    gReported.clear();
}

engine::PreferenceStore* UtilsGame::store() {
    return gStore;
}
const std::string& UtilsGame::applicationId() {
    return gApplicationId;
}
void UtilsGame::SetReachabilityProbe(std::function<bool()> probe) {
    gReachability = std::move(probe);
}

std::string UtilsGame::PlainKey(std::string_view prefix) {
    return std::string(prefix) + gApplicationId;
}

// With the identifier "app", level 12 under the star prefix gives "ZUNA_BONUCE_STAR_LEVEL_12_app".
// Saved values are found by this exact spelling, so changing a prefix or the separator would leave
// existing progress unread.
std::string UtilsGame::LevelKey(std::string_view prefix, int level) {
    return std::string(prefix) + std::to_string(level) + "_" + gApplicationId;
}

void UtilsGame::SetSaveFailedListener(std::function<void()> listener) {
    gSaveFailed = std::move(listener);
}

bool UtilsGame::Flush() {
    // A failed flush is logged by the store and retried by the next one.
    if (gStore->Flush()) return true;
    if (gSaveFailed) gSaveFailed();
    return false;
}

bool UtilsGame::Batch(const std::function<void()>& changes) {
    if (!gStore) {
        changes();  // its setters say that nothing was saved
        return false;
    }
    // A nested group leaves telling the listener to the outermost call, so one failed write is not
    // announced at every level.
    if (gStore->InBatch()) return gStore->Batch(changes);
    if (gStore->Batch(changes)) return true;
    if (gSaveFailed) gSaveFailed();
    return false;
}

int UtilsGame::GetInt(const std::string& key, int defaultValue, int lowest, int highest) {
    if (!gStore) return defaultValue;
    const std::optional<int> stored = gStore->FindInt(key);
    if (!stored) {
        // No number was found, yet the key exists: that separates a value of the wrong kind from a
        // key never written, which needs no copy.
        if (gStore->HasKey(key)) KeepDamagedValue(key, "a number");
        return defaultValue;
    }
    if (*stored >= lowest && *stored <= highest) return *stored;
    // Only the returned value is limited; the stored one stays as it is until a setter replaces
    // it. Seven stars stored for a level read as 3.
    const int read = std::clamp(*stored, lowest, highest);
    if (FirstReport(key)) {
        engine::Log::Warning("preference \"{}\" holds {}, outside {} to {}; it reads as {}", key,
                             *stored, lowest, highest, read);
    }
    return read;
}

// A value the key cannot hold (a text that is no number under a number's
// key, a number under a name's key): copied aside, in its own kind, before
// any write can replace it, under the first of "<key>.damaged",
// "<key>.damaged.2", ... that is free or already holds it.
void UtilsGame::KeepDamagedValue(const std::string& key, std::string_view expected) {
    const std::optional<std::string> text = gStore->FindString(key);
    const int number = text ? 0 : gStore->FindInt(key).value_or(0);
    // The kind has to match as well as the value. A text "5" can also be read as the number 5, so
    // a numeric copy counts as the same only when no text is found there.
    auto holdsIt = [&](const std::string& aside) {
        const std::optional<std::string> asideText = gStore->FindString(aside);
        return text ? asideText == text : !asideText && gStore->FindInt(aside) == number;
    };
    std::string aside = key + ".damaged";
    // If "<key>.damaged" holds something different, the next try is "<key>.damaged.2", and so on.
    // Finding an equal copy ends the call, so reading the same damage every frame neither writes
    // nor logs again.
    for (int n = 2; gStore->HasKey(aside); ++n) {
        if (holdsIt(aside)) return;
        aside = key + ".damaged." + std::to_string(n);
    }
    if (text) {
        gStore->SetString(aside, *text);
    } else {
        gStore->SetInt(aside, number);
    }
    gStore->Flush();
    if (FirstReport(key)) {
        engine::Log::Error(
            "preference \"{}\" holds {}, where {} belongs; it reads as its default and the value "
            "is kept as \"{}\"",
            key, text ? "the text '" + *text + "'" : "the number " + std::to_string(number),
            expected, aside);
    }
}

// The value is stored unchecked; the range is applied when the key is read back.
void UtilsGame::SetIntAndFlush(const std::string& key, int value) {
    if (!gStore) {
        engine::Log::Error("preference \"{}\" not saved: no store is open", key);
        return;
    }
    gStore->SetInt(key, value);
    Flush();
}

bool UtilsGame::GetFlag(const std::string& key) {
    // The full int range keeps GetInt from clamping: limits of 0 and 1 would turn a stored 7 into
    // 1 and so into a set flag.
    return GetInt(key, 0, INT_MIN, INT_MAX) == 1;
}

int UtilsGame::getHint() {
    return GetInt(PlainKey(kHint), 1, 0, kCounterCap);
}
int UtilsGame::getSkip() {
    return GetInt(PlainKey(kSkip), 1, 0, kCounterCap);
}
int UtilsGame::getUserPoint() {
    return GetInt(PlainKey(kUserPoint), 0, 0, kCounterCap);
}
int UtilsGame::getUserStar() {
    return GetInt(PlainKey(kUserStar), 0, 0, kMaxStarTotal);
}
int UtilsGame::CounterPlus(int counter, int amount) {
    // The sum is made in 64 bits, since a large amount could overflow int before the clamp.
    // 999,999 plus 5 gives 1,000,000, and 5 plus -8 gives 0.
    const long long sum = static_cast<long long>(std::clamp(counter, 0, kCounterCap)) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, kCounterCap));
}

void UtilsGame::setHint() {
    SetIntAndFlush(PlainKey(kHint), UserEmpty::Hint);
}
void UtilsGame::setSkip() {
    SetIntAndFlush(PlainKey(kSkip), UserEmpty::Skip);
}
void UtilsGame::setUserPoint() {
    SetIntAndFlush(PlainKey(kUserPoint), UserEmpty::userPoint);
}
void UtilsGame::setUserStar() {
    SetIntAndFlush(PlainKey(kUserStar), UserEmpty::UserStar);
}

int UtilsGame::GetLevelAllUnlocked() {
    return GetInt(PlainKey(kUnlocked), 1, 1, kHighestUnlocked);
}
void UtilsGame::SetLevelAllUnlocked(int level) {
    SetIntAndFlush(PlainKey(kUnlocked), level);
}
int UtilsGame::GetStarForLevel(int level) {
    return GetInt(LevelKey(kStarLevel, level), 0, 0, kMaxStarsPerLevel);
}
void UtilsGame::SetStarForLevel(int level, int star) {
    SetIntAndFlush(LevelKey(kStarLevel, level), star);
}

// Adds up the stored result of each level up to the unlocked one, whereas getUserStar reads a
// separately saved total.
int UtilsGame::GetStarAllLevel() {
    int sum = 0;
    const int unlocked = GetLevelAllUnlocked();
    for (int level = 1; level <= unlocked; ++level) sum += GetStarForLevel(level);
    return sum;
}

bool UtilsGame::IsCheckedBonusLevel(int level) {
    return GetFlag(LevelKey(kBonusLevel, level));
}
void UtilsGame::setCheckedBonusLevel(int level) {
    SetIntAndFlush(LevelKey(kBonusLevel, level), 1);
}
int UtilsGame::getWheelSpin() {
    return GetInt(PlainKey(kWheel), 0, 0, kCounterCap);
}
void UtilsGame::setWheelSpin(int spin) {
    SetIntAndFlush(PlainKey(kWheel), spin);
}
int UtilsGame::getDateNow() {
    return GetInt(PlainKey(kDateNow), 0, 0, kLastDayOfYear);
}
void UtilsGame::setDateNow(int day) {
    SetIntAndFlush(PlainKey(kDateNow), day);
}
int UtilsGame::getDateNowYear() {
    return GetInt(PlainKey(kDateNowYear), 0, 0, kLastYear);
}
void UtilsGame::setDateNowYear(int year) {
    SetIntAndFlush(PlainKey(kDateNowYear), year);
}
// With day 45 of 2023 stored, day 45 of 2024 does not match; with stored year 0, day 45 matches in
// whichever year is asked.
bool UtilsGame::IsShareDay(int day, int year) {
    const int storedYear = getDateNowYear();
    return getDateNow() == day && (storedYear == 0 || storedYear == year);
}
bool UtilsGame::IsInstall() {
    return GetFlag(PlainKey(kInstall));
}
void UtilsGame::setInstall() {
    SetIntAndFlush(PlainKey(kInstall), 1);
}
bool UtilsGame::IsRate() {
    return GetFlag(PlainKey(kRate));
}
void UtilsGame::setRate() {
    SetIntAndFlush(PlainKey(kRate), 1);
}

UserEmpty::TYPE_INAPP UtilsGame::ConvertStringtoType(std::string_view data) {
    std::string upper(data);
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // BALL00 is deliberately not matched: it is also the answer for anything
    // unknown.
    for (int i = 1; i < UserEmpty::kSkinCount; ++i) {
        const auto t = static_cast<UserEmpty::TYPE_INAPP>(i);
        if (upper == UserEmpty::TypeName(t)) return t;
    }
    return UserEmpty::TYPE_INAPP::BALL00;
}

UserEmpty::TYPE_INAPP UtilsGame::GetSelectedSKILL() {
    if (!gStore) return ConvertStringtoType("NULL");
    // This key is used as it stands, without the application identifier.
    const std::string key(kSelectedSkillKey);
    if (const std::optional<std::string> name = gStore->FindString(key))
        return ConvertStringtoType(*name);
    if (gStore->HasKey(key)) KeepDamagedValue(key, "the name of a skin");
    return ConvertStringtoType("NULL");
}

void UtilsGame::setSelectedItemSKILL(UserEmpty::TYPE_INAPP type) {
    if (!gStore) return;
    gStore->SetString(kSelectedSkillKey, UserEmpty::TypeName(type));
    Flush();
}

void UtilsGame::ApplyWinResult(int level, int stars) {
    // An out-of-range level is refused, not clamped, because clamping would credit the win to
    // another level.
    if (level < 1 || level > kLevelCount) {
        engine::Log::Error("a win on level {} is not booked: the levels are 1 to {}", level,
                           kLevelCount);
        return;
    }
    stars = std::clamp(stars, 0, kMaxStarsPerLevel);
    // Every value below is within its range, so no sum can overflow.
    Batch([&] {
        // Has to be read before the new result is stored, or the gain would always be 0. A best of
        // 1 beaten with 3 gains 2 points and 2 stars; a replay with 2 after a 3 gains 0 and leaves
        // the stored 3 alone.
        const int gained = std::max(0, stars - GetStarForLevel(level));
        UserEmpty::userPoint =
            std::min(std::clamp(UserEmpty::userPoint, 0, kCounterCap) + gained, kCounterCap);
        setUserPoint();
        if (gained > 0) {
            SetStarForLevel(level, stars);
            UserEmpty::UserStar =
                std::min(std::clamp(UserEmpty::UserStar, 0, kMaxStarTotal) + gained, kMaxStarTotal);
            setUserStar();
        }
        // Winning level 5 while 5 is the highest unlocked opens 6; replaying level 3 then changes
        // nothing. Winning the last level stores one past it, which GetLevelAllUnlocked accepts.
        if (level >= GetLevelAllUnlocked()) SetLevelAllUnlocked(level + 1);
    });
}

bool UtilsGame::isConnectedNetwork() {
    // Until a probe is set, the game counts as offline.
    return gReachability ? gReachability() : false;
}

}  // namespace kelvadi
