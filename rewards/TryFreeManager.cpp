#include "rewards/TryFreeManager.h"

namespace kelvadi {

void TryFreeManager::InitBonus(bool) {}

}  // namespace kelvadi
