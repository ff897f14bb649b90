// The hub's hint and skip operations: the counters, spending one, buying one
// with points, and a free use.
#include "frontend/HomeManager.h"

namespace kelvadi {

using namespace engine;

void HomeManager::RegisterHintAndSkipActions() {}

void HomeManager::UpdateHint() {}
void HomeManager::UpdateSkip() {}
void HomeManager::ActionHint() {}
void HomeManager::ActionSkip() {}
void HomeManager::ConvertStartoHint(GameObject*) {}
void HomeManager::ConvertStartoSkip(GameObject*) {}
void HomeManager::showVideoAds(bool) {}
void HomeManager::showHintOrSkip(bool) {}

}  // namespace kelvadi
