/*
 * Looks up the camera, transform and renderer on first use, so subclasses can ask for them often
 * without a search each time. The position setters read the whole world position, change the named
 * axes and write it back. The debug timer is started and stopped as a pair.
 */
#include "core/shared/BehaviourExtended.h"

#include "core/logging/TimeSpanText.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {

engine::Camera* BehaviourExtended::oMainCamera() {
    if (!_oMainCamera && scene()) _oMainCamera = engine::Weak<engine::Camera>(scene()->mainCamera());
    return _oMainCamera.Get();
}

engine::Transform* BehaviourExtended::tTransform() {
    if (!_tTransform) _tTransform = transform();
    return _tTransform;
}

engine::Renderer* BehaviourExtended::oRenderer() {
    // A miss is not remembered: on an object without a renderer, each call searches again.
    if (!_oRenderer) _oRenderer = engine::Weak<engine::Renderer>(GetComponent<engine::Renderer>());
    return _oRenderer.Get();
}

void BehaviourExtended::SetPosXAndY(float a_X, float a_Y) {
    // From (1, 2, 3), SetPosXAndY(5, 6) writes (5, 6, 3).
    engine::Vector3 p = tTransform()->position();
    p.x = a_X;
    p.y = a_Y;
    tTransform()->SetPosition(p);
}

void BehaviourExtended::SetPosX(float a_X) {
    engine::Vector3 p = tTransform()->position();
    p.x = a_X;
    tTransform()->SetPosition(p);
}

void BehaviourExtended::SetPosY(float a_Y) {
    engine::Vector3 p = tTransform()->position();
    p.y = a_Y;
    tTransform()->SetPosition(p);
}

void BehaviourExtended::SetPosZ(float a_Z) {
    engine::Vector3 p = tTransform()->position();
    p.z = a_Z;
    tTransform()->SetPosition(p);
}

void BehaviourExtended::DebugTimerStart() { tDebugTimer = Stopwatch::StartNew(); }

void BehaviourExtended::DebugTimerStop(const std::string& a_sDescription) {
    // Stopped before the text is built, so formatting is not measured. "Load" after 1.5 seconds
    // logs "Load: 00:00:01.5000000".
    tDebugTimer.Stop();
    engine::PlatformLog::Get().Info(a_sDescription + ": " + TimeSpanText(tDebugTimer.Elapsed()));
}

} // namespace TarnwickCore
