#pragma once

namespace kelvadi {

// Forgets every single instance the game registers (play controller, hub,
// root, sound player), the current player's loaded values and the target
// count, as at program start. Tools and tests that build the game more than
// once in one process call it between games.
void ResetGameStatics();

}  // namespace kelvadi
