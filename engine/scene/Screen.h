// Size of the window the scene is shown in, in pixels; the backend keeps it current.
#pragma once

namespace engine {

struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    bool fullScreen = false;
};

} // namespace engine
