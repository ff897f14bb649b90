#pragma once
#include "app/GameOptions.h"

namespace kelvadi {

// Builds the engine and the game's scenes, picks the backend the options ask
// for and runs the frame loop until the game ends. Returns the exit status.
int RunGame(const GameOptions& options);

}  // namespace kelvadi
