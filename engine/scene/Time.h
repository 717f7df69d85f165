// Frame clock of one scene: what components read as frame time.
#pragma once

namespace engine {

struct Time {
    float deltaTime = 0.0f;          // scaled, capped by maximumDeltaTime; the fixed step inside FixedUpdate
    float unscaledDeltaTime = 0.0f;  // real frame time, uncapped
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f; // a stalled frame must not feed minutes into the clock
    double time = 0.0;                    // scaled time since start
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double fixedTime = 0.0;
    int frameCount = 0;
    int targetFrameRate = -1; // -1: as fast as the platform allows
    bool inFixedTimeStep = false;
};

} // namespace engine
