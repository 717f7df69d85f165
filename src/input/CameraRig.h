// Builds the camera rig's scene objects with their components, in the layout the camera content
// describes, so the game's scene and the tests assemble the very same rig.
//
//   "Camera"            rig root: CameraController (the name other systems look up)
//     "CameraPivot"     orbited pivot
//       "CameraZoom"    CameraZoom: its local depth is the zoom
//         "Main Camera" tag "MainCamera", engine::Camera; local position set by the camera mode
//   "CameraPivotOBJ"    marker kept at the pivot's world position
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/AppInfo.h"

#include "input/CameraContent.h"

namespace engine {
class Camera;
class Scene;
class SceneObject;
} // namespace engine

namespace Verdane {

class CameraController;
class CameraZoom;

struct CameraRig {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* pivot = nullptr;
    engine::SceneObject* zoomObject = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::SceneObject* marker = nullptr;
    CameraController* controller = nullptr;
    CameraZoom* zoom = nullptr;
    engine::Camera* camera = nullptr;
};

/// The rig with the code defaults and the given layout.
CameraRig BuildCameraRig(engine::Scene& a_oScene, const CameraRigLayout& a_oLayout, engine::PlatformKind a_oPlatform);
/// The rig with the values of a camera content document ({"layout", "controller", "zoom"}).
CameraRig BuildCameraRig(engine::Scene& a_oScene, const nlohmann::json& a_oContent, engine::PlatformKind a_oPlatform);

} // namespace Verdane
