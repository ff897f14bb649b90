/*
 * Lists five game states with fixed integer values, zero being None.
 */
#pragma once

namespace kelvadi {

enum class StateGame { None = 0, Start = 1, Win = 2, Lose = 3, Pause = 4 };

}  // namespace kelvadi
