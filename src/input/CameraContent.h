// Authored camera values (content/camera/*.json): speeds, limits, easing curves and the rig's
// layout. Keys that are missing keep the component's own defaults; a value of the wrong kind is
// logged and ignored, so a broken file never leaves the camera unusable.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector3.h"

namespace Verdane {

class CameraController;
class CameraZoom;

/// Where the rig's parts sit when the scene is built.
struct CameraRigLayout {
    engine::Vector3 vRootPosition{0, 0, 0};
    engine::Vector3 vPivotPosition{0, 3, 0};
    engine::Vector3 vPivotEuler{20, 0, 0}; // pitch, yaw, roll in degrees
    float fStartZoom = -10.0f;             // local depth of the zoom placement
    engine::Vector3 vCameraLocalPosition{0, 0, 0};
    float fFieldOfView = 45.0f;
    float fNearClip = 0.3f;
    float fFarClip = 1000.0f;
};

namespace CameraContent {

/// The parsed file, or a null value (logged) when it cannot be read or is not JSON.
nlohmann::json ReadFile(const std::string& a_sPath);

/// The "controller" object's values onto the rig. Returns false when anything was rejected.
bool ApplyController(const nlohmann::json& a_oJson, CameraController& a_oController);
/// The "zoom" object's values onto the zoom.
bool ApplyZoom(const nlohmann::json& a_oJson, CameraZoom& a_oZoom);
/// The "layout" object.
CameraRigLayout Layout(const nlohmann::json& a_oJson);

} // namespace CameraContent

} // namespace Verdane
