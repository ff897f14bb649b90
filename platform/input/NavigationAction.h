#pragma once
// What a key or a controller button means to menus, apart from the device:
// the arrow keys and the d-pad move the focus, Tab and Shift+Tab step through
// the controls in order, Enter and the A button press the focused control,
// Escape, a phone's back key and the B button go back, P and Start pause.
#include "platform/core/EnumNames.h"

namespace engine {

KV_ENUM(NavigationAction, Up, Down, Left, Right, Next, Previous, Submit, Back, Pause)

}  // namespace engine
