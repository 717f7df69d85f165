/*
 * Passes a link to SDL only after IsOpenableLink accepts it; a refusal and a failed opening each
 * log a warning and return false.
 */
#include "engine/backend/sdl/SdlUrlOpener.h"

#include <SDL2/SDL.h>

#include "engine/platform/PlatformLog.h"

namespace engine {

bool SdlUrlOpener::OpenURL(const std::string& url) {
    if (!IsOpenableLink(url)) {
        PlatformLog::Get().Warning("Links: refused to open a link that is not http(s) or mailto");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    PlatformLog::Get().Warning(std::string("Links: the system could not open the link: ") + SDL_GetError());
    return false;
}

} // namespace engine
