// A scene holding only the camera rig, driven frame by frame with chosen frame times and fed
// through the same input state the backend fills.
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include "input/CameraController.h"
#include "input/CameraRig.h"
#include "input/CameraZoom.h"

namespace Verdane::testing {

class CameraRigTest : public ::testing::Test {
protected:
    engine::InputState input;
    engine::Scene scene{nullptr, &input};
    CameraRig rig;

    void Build(engine::PlatformKind platform) {
        CameraRigLayout layout;
        layout.vPivotEuler = {10, 0, 0};
        rig = BuildCameraRig(scene, layout, platform);
        Steps(6); // Start runs in the first frame; then wait out the multi-touch dead time
    }
    void BuildPhone() { Build(engine::PlatformKind::Android); }
    void BuildDesktop() { Build(engine::PlatformKind::DesktopLinux); }

    // One frame: the game reads what was fed since the last one, then the input moves on.
    void Step(float dt = 0.02f) {
        scene.Step(dt);
        input.NewFrame();
    }
    void Steps(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Step(dt);
    }

    CameraController& cam() { return *rig.controller; }
    CameraZoom& zoom() { return *rig.zoom; }
    engine::Vector3 PivotEuler() const { return rig.pivot->transform()->localEulerAngles(); }
    float Pitch() const { return PivotEuler().x; }
    float Yaw() const { return PivotEuler().y; }
    // The pitch reading as a signed angle (−180..180).
    float SignedPitch() const {
        float p = Pitch();
        return p > 180.0f ? p - 360.0f : p;
    }
};

// Signed smallest difference of two angle readings in degrees.
inline float AngleDiff(float from, float to) {
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d;
}

} // namespace Verdane::testing
