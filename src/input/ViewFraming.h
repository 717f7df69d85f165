// Frames the pot and the tree in the orbit camera's view: the pivot's height, the default zoom and
// the zoom's outer limit follow the bounds of pot and tree and the window's aspect, so both fit in
// landscape and portrait alike and a grown crown stays in view. The zoom the player chooses is kept
// across restarts in a small view file of our own beside the settings. A middle-button drag pans
// the view within reach of the tree; Home brings it back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Verdane {

class CameraController;
class CameraZoom;

class ViewFraming : public engine::Component {
public:
    /// How a box is framed: the pivot height and camera distance at which it fits the usable part
    /// of the view (the margins and the bands the interface covers left free).
    struct Fit {
        float pivotHeight = 0.0f;
        float distance = 0.0f;
    };
    struct ViewShape {
        float pitchDegrees = 16.0f;
        float verticalFovDegrees = 45.0f;
        float aspect = 16.0f / 9.0f;
        float sideMargin = 0.03f;   // of the view's width, at each side
        float topReserve = 0.13f;   // of the view's height: the tree's name and age
        float bottomReserve = 0.08f; // the tool bar covers the pot's foot at most
    };
    /// An upright cylinder round the vertical axis through the pivot: what the view turns about.
    struct Column {
        float radius = 0.0f;
        float bottom = 0.0f, top = 0.0f;
    };
    /// The fit of columns seen from any side.
    static Fit FitColumns(const std::vector<Column>& a_oColumns, const ViewShape& a_oShape);

    static constexpr const char* kViewFileName = "view.bns";
    static constexpr int kViewFileVersion = 1;

    engine::Weak<CameraController> oCameraController;
    engine::Weak<CameraZoom> oCameraZoom;
    /// What to frame; unset, the objects below (or those tagged "Pot") and the tree's nodes and leaves.
    std::function<std::vector<Column>()> framedColumns;
    /// The objects framed with every mesh below them (the pot).
    std::vector<engine::Weak<engine::SceneObject>> l_oFramedObjects;
    ViewShape oShape;
    /// Room kept above the pot for the tree to come, in the pot's radius: a seed or a seedling is
    /// framed as a young tree would be, so the view looks down onto the soil from the start and
    /// does not lurch in as the tree grows into it.
    float fYoungTreeHeight = 0.6f;
    float fYoungTreeRadius = 0.35f;
    /// The outer zoom limit is this much farther than the fit, and never nearer than the authored one.
    float fOuterRoom = 1.35f;
    float fRefreshSeconds = 0.5f;
    float fPivotFollowRate = 3.0f;   // per second, towards the framed height
    float fPanPixelsToUnits = 1.0f;  // scaled by the view's world size per pixel
    float fMaxPanFraction = 0.45f;   // of the framed distance
    float fSaveDelaySeconds = 1.0f;

    /// The framing now in force, and whether the zoom is the player's choice.
    Fit CurrentFit() const { return oFit; }
    bool PlayerChoseZoom() const { return bPlayerZoom; }
    engine::Vector3 PanOffset() const { return vPanOffset; }
    /// Back to the framed pivot and, unless the player chose one, the framed zoom.
    void Recentre();
    /// Frames again at once (after a tree was opened or the window changed).
    void Refresh();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<Column> GardenColumns() const;
    Column YoungTreeRoom(const std::vector<Column>& a_oPot) const;
    float RigScale() const;
    void ApplyZoomLimits();
    void FollowPivot(float dt);
    void MiddleDragPan();
    void NoticePlayerZoom(float dt);
    std::optional<float> LoadZoom() const;
    void SaveZoom();

    Fit oFit;
    float fAuthoredMinZoom = -15.0f;
    float fDefaultPitch = 16.0f;
    float fRefreshTimer = 0.0f;
    float fLastAspect = 0.0f;
    float fZoomWeSet = 0.0f;
    float fSaveTimer = -1.0f;
    bool bPlayerZoom = false;
    bool bStarted = false;
    engine::Vector3 vPanOffset;
    bool bPanning = false;
    engine::Vector2 vLastPanPos;
};

} // namespace Verdane
