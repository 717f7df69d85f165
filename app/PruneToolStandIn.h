// The prune tool until the input component lands: while the prune state is on, a press that
// starts off the interface draws the cut line from the press to the pointer for as long as it is
// held, and the release cuts what the line crosses. Removing a branch by holding on it, the
// branch attempt after a cut and the tutorial step wait for that component.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Verdane {
class CameraController;
class DeleteLineGL;
class TreeManager;
class UIStateManager;
} // namespace Verdane

namespace VerdaneApp {

struct GardenScene;

class PruneToolStandIn : public engine::Component {
public:
    engine::Weak<Verdane::UIStateManager> states;
    engine::Weak<Verdane::DeleteLineGL> line;
    engine::Weak<Verdane::CameraController> camera;

    /// A gesture is being drawn (pressed off the interface in prune mode, not yet released).
    bool Drawing() const { return drawing_; }

    /// The camera lock that keeps a drag from turning the view while the prune tool is on.
    static constexpr const char* kCameraLock = "InputMode";

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool PruneModeOn() const;
    bool PressOnInterface() const;
    void HoldCamera(bool a_bHold);
    void Begin(Verdane::TreeManager& a_oTree);
    void Cut(Verdane::TreeManager& a_oTree);
    void End(Verdane::TreeManager* a_oTree);

    bool drawing_ = false;
    bool cameraHeld_ = false;
};

/// Adds the cut line (DeleteLineGL) and the stand-in to the garden; needs its HUD and camera rig.
PruneToolStandIn* AddPruneToolStandIn(engine::Scene& a_oScene, GardenScene& a_oGarden);

} // namespace VerdaneApp
