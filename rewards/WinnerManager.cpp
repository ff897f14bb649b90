#include "rewards/WinnerManager.h"

namespace kelvadi {

void WinnerManager::initWinner(int, int) {}
void WinnerManager::showWinner() {}
void WinnerManager::CloseDialog(std::function<void()> action) {
    if (action) action();
}
void WinnerManager::LogicBonusTryFree(int) {}

}  // namespace kelvadi
