#include "frontend/LoseSceneManager.h"

namespace kelvadi {

void LoseSceneManager::TimeCountDown() {}
void LoseSceneManager::OnEnable() {}

}  // namespace kelvadi
