#pragma once
// The current player's state for the whole run. Loaded from the store once
// when the hub starts; every change is written back at once by the matching
// UtilsGame setter.
#include <array>
#include <string_view>

namespace kelvadi {

class UserEmpty {
  public:
    enum class TYPE_WORLD { WORLD_01 = 0, WORLD_02 = 1, WORLD_03 = 2 };

    enum class TYPE_INAPP {
        BALL00 = 0,
        BALL01,
        BALL02,
        BALL03,
        BALL04,
        BALL05,
        BALL06,
        BALL07,
        BALL08,
        BALL09,
        BALL10,
        BALL11,
        NODE = 20,  // names no skin
    };
    static constexpr int kSkinCount = 12;
    static constexpr int kLevelCount = 250;

    static inline int levelSelect = 1;
    static inline TYPE_INAPP type = TYPE_INAPP::BALL00;
    static inline int maxLevel = kLevelCount;
    static inline int Hint = 0;
    static inline int Skip = 0;
    static inline int userPoint = 0;
    static inline int UserStar = 0;
    static inline int idHintSkipBonus = 0;

    // Loads Hint, Skip, userPoint, UserStar and the selected skin, in that
    // order.
    static void InitLoadLevel();
    // Back to the values a new process starts with (tests, and a reset).
    static void ResetToInitialValues();

    // "BALL00".."BALL11", "NODE"; empty for other values.
    static std::string_view TypeName(TYPE_INAPP t);
};

// For data files: skins may be named "BALL04" there.
inline constexpr std::array<std::string_view, 12> EnumNames(UserEmpty::TYPE_INAPP) {
    return {"BALL00", "BALL01", "BALL02", "BALL03", "BALL04", "BALL05",
            "BALL06", "BALL07", "BALL08", "BALL09", "BALL10", "BALL11"};
}
// NODE stands apart from the skins (20), so this table cannot come from the
// enumeration's own list; it is held to the last skin instead.
static_assert(EnumNames(UserEmpty::TYPE_INAPP{}).size() ==
                  static_cast<size_t>(UserEmpty::TYPE_INAPP::BALL11) + 1,
              "a name for every skin, BALL00 to BALL11");
static_assert(UserEmpty::kSkinCount == static_cast<int>(UserEmpty::TYPE_INAPP::BALL11) + 1);

}  // namespace kelvadi
