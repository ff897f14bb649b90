/*
 * Turns the highest unlocked level into an index of bg_list and puts that picture on spriteRender,
 * leaving the old one when the list is too short.
 */
#include "content/BGManager.h"

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "platform/core/Log.h"

namespace kelvadi {

using namespace engine;

// With maxLevel 30 the bounds are 10 and 20: 9 gives 0, 10 to 20 give 1, 21 to 31 give 2, and 32
// falls back to 0.
int BGManager::BackgroundIndex(int unlocked, int maxLevel) {
    const int a = maxLevel / 3;
    const int b = (2 * maxLevel) / 3;
    if (unlocked < a) return 0;
    if (unlocked <= b) return 1;
    // Winning the last level unlocks maxLevel + 1, still the last third.
    if (unlocked <= maxLevel + 1) return 2;
    return 0;
}

void BGManager::initBackground() {
    Show(BackgroundIndex(UtilsGame::GetLevelAllUnlocked(), UserEmpty::maxLevel));
}

void BGManager::ResetBG() {
    Show(0);
}

void BGManager::Show(int index) {
    if (!spriteRender) return;
    if (index >= static_cast<int>(bg_list.size())) {
        Log::Error("BGManager: bg_list has {} pictures, background {} was asked for",
                   bg_list.size(), index);
        return;
    }
    spriteRender->sprite = bg_list[static_cast<size_t>(index)];
}

}  // namespace kelvadi
