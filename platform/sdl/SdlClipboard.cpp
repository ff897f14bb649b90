/*
 * Hands text to SDL's clipboard, turning either failure into a logged warning and false.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace engine {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Warning("the clipboard is not available: no video subsystem");
        return false;
    }
    // Zero means success here, unlike in the check above.
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning("the clipboard refused the text: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
