/*
 * Assembles the camera's object chain in a scene and wires its two components to each other. The
 * layout overload does the building, parents before children because each child is created under
 * its parent's transform. The JSON overload picks the layout out of the document, runs that build,
 * then writes tuning values onto the finished components.
 */
#include "input/CameraRig.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

#include "input/CameraController.h"
#include "input/CameraZoom.h"

namespace Verdane {

namespace {

// The result refers into j or to the shared null, so j must outlive its use. A non-object document
// or an absent key both yield null.
const nlohmann::json& Section(const nlohmann::json& j, const char* key) {
    static const nlohmann::json none;
    if (!j.is_object()) return none;
    auto it = j.find(key);
    return it == j.end() ? none : *it;
}

} // namespace

CameraRig BuildCameraRig(engine::Scene& scene, const CameraRigLayout& layout, engine::PlatformKind platform) {
    CameraRig rig;
    rig.root = scene.CreateObject("Camera");
    rig.root->transform()->SetPosition(layout.vRootPosition);
    rig.pivot = scene.CreateObject("CameraPivot", rig.root->transform());
    rig.pivot->transform()->SetLocalPosition(layout.vPivotPosition);
    rig.pivot->transform()->SetLocalEulerAngles(layout.vPivotEuler);
    rig.zoomObject = scene.CreateObject("CameraZoom", rig.pivot->transform());
    // With the default depth of -10 and a zero camera offset, the camera sits 10 units from the
    // pivot, so turning the pivot swings it around that point.
    rig.zoomObject->transform()->SetLocalPosition({0, 0, layout.fStartZoom});
    rig.cameraObject = scene.CreateObject("Main Camera", rig.zoomObject->transform());
    rig.cameraObject->SetTag("MainCamera");
    rig.cameraObject->transform()->SetLocalPosition(layout.vCameraLocalPosition);
    // Has no parent, so it follows the pivot's position without its rotation.
    rig.marker = scene.CreateObject("CameraPivotOBJ");

    rig.camera = rig.cameraObject->AddComponent<engine::Camera>();
    rig.camera->fieldOfView = layout.fFieldOfView;
    rig.camera->nearClipPlane = layout.fNearClip;
    rig.camera->farClipPlane = layout.fFarClip;

    rig.zoom = rig.zoomObject->AddComponent<CameraZoom>();
    rig.zoom->oPlatform = platform;
    rig.controller = rig.root->AddComponent<CameraController>();
    rig.controller->oPlatform = platform;
    rig.controller->CameraPivot = rig.pivot;
    rig.controller->CamaeraPivotOBJ = rig.marker;
    rig.controller->MainCameraOBJ = rig.cameraObject;
    rig.controller->oCameraZoom = rig.zoom;
    rig.zoom->o_CameraController = rig.controller;
    return rig;
}

CameraRig BuildCameraRig(engine::Scene& scene, const nlohmann::json& content, engine::PlatformKind platform) {
    CameraRig rig = BuildCameraRig(scene, CameraContent::Layout(Section(content, "layout")), platform);
    // The returned flags are dropped, so a rejected value does not stop the build.
    CameraContent::ApplyController(Section(content, "controller"), *rig.controller);
    CameraContent::ApplyZoom(Section(content, "zoom"), *rig.zoom);
    return rig;
}

} // namespace Verdane
