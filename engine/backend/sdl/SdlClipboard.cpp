/*
 * Hands text to SDL's clipboard, returning false if video is not started.
 */
#include "engine/backend/sdl/SdlClipboard.h"

#include <SDL2/SDL.h>

namespace engine {

bool SdlSetClipboardText(const std::string& text) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

} // namespace engine
