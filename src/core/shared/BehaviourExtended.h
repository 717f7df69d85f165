// Base of most game components: caches the main camera, the own transform and the own renderer, and
// fetches them again once the cached object has been destroyed.
#pragma once

#include <chrono>
#include <string>

#include "core/logging/Stopwatch.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Renderer;
} // namespace engine

namespace TarnwickCore {

class BehaviourExtended : public engine::Component {
public:
    /// The scene's main camera, or none.
    engine::Camera* oMainCamera();
    engine::Transform* tTransform();
    /// The first renderer on this scene object, or none.
    engine::Renderer* oRenderer();

    /// Replace the named parts of the world position and keep the others.
    void SetPosXAndY(float a_X, float a_Y);
    void SetPosX(float a_X);
    void SetPosY(float a_Y);
    void SetPosZ(float a_Z);

    void DebugTimerStart();
    /// Stops the timer and writes description + ": " + the elapsed time span to the platform log.
    void DebugTimerStop(const std::string& a_sDescription);
    std::chrono::nanoseconds DebugTimerElapsed() const { return tDebugTimer.Elapsed(); }

private:
    engine::Weak<engine::Camera> _oMainCamera;
    // The own transform lives exactly as long as this component, so a plain pointer cannot dangle.
    engine::Transform* _tTransform = nullptr;
    engine::Weak<engine::Renderer> _oRenderer;
    Stopwatch tDebugTimer;
};

} // namespace TarnwickCore
