// Turns the player's pointer into actions on the bonsai while the garden is shown: the tool mode
// (grow, prune, water) and its UI state, the once-per-frame decision of what a press is meant for
// (the guide's arrow, a weed, a decoration, a branch or its leaves, the background), selecting a
// branch, the prune gestures (a cut line, or holding on a branch), watering, holding and moving
// decorations and pulling weeds, fading the interface out when idle, and a debug day skip.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/shared/BehaviourExtended.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/platform/AppInfo.h"
#include "engine/scene/Object.h"
#include "input/InputMode.h"

namespace engine {
class Image;
class SceneObject;
class Toggle;
struct RaycastHit;
} // namespace engine

namespace Verdane {

class Branch;
class CameraController;
class Decoration;
class DecorationFeedback;
class DecorationSettings;
class DeleteLineGL;
class GrowthGuideLine;
class KeyBindings;
class UIScreen;
class WeedGrowth;
class WeedSpawning;

// Calls into modules that land later; each does nothing (or answers no) until bound.
struct UserInputLinks {
    /// InGameMenu.InputModeChanged: shows the undo button only with the prune tool.
    std::function<void(InputMode)> inputModeChanged;
    /// The options screen's debug-controls toggle; unbound, the stored setting decides.
    std::function<bool()> debugControlsOn;
};

class UserInput : public TarnwickCore::BehaviourExtended {
public:
    static constexpr const char* kSelectedObjectLock = "SelectedObject";
    static constexpr const char* kWateringLock = "Watering";
    static constexpr const char* kInputModeLock = "InputMode";
    static constexpr float kNearRayLength = 1000.0f;
    static constexpr float kSelectionRayLength = 50000.0f;
    static constexpr float kDecoLiftPixels = 300.0f;
    static constexpr float kDecoFloatSpeed = 1000.0f;
    /// The key action that pours with the water tool, held.
    static constexpr const char* kPourAction = "WaterPour";
    /// Key actions that select and steer a branch without the pointer.
    static constexpr const char* kNextBranchAction = "SelectNextBranch";
    static constexpr const char* kSteerLeftAction = "SteerLeft";
    static constexpr const char* kSteerRightAction = "SteerRight";
    static constexpr const char* kSteerUpAction = "SteerUp";
    static constexpr const char* kSteerDownAction = "SteerDown";

    static UserInput* Instance();

    // ---- tool modes ----
    InputMode oInputMode() const { return _inputMode; }
    void SetInputMode(InputMode a_oMode);
    void UpdateInputModeUI();
    void UI_GrowToggle(bool a_bGrowthOn);
    void UI_PruneToggle(bool a_bPruneOn);
    void UI_WaterToggle(bool a_bWaterOn);
    void UI_DecoToggle(bool a_bLockDecos);

    // ---- selection ----
    bool IsPointerOverUIObject() const;
    void SetSelectedObject(engine::SceneObject* a_oNewSelection, ObjectType a_oObjectType, engine::Vector3 a_vHitPoint);
    void DeselectObject(bool a_bRevert);
    void UI_DeleteDecoButton();
    void SetSelectedHighlight(float a_fPercent, bool a_bSelectChildren);
    void ClearHeldBranch() { DeselectObject(false); }
    /// The taken decoration, resting or dragged, or none.
    Decoration* TakenDecoration() const;

    // ---- prune gesture ends ----
    void FinaliseDelete();
    void ClearPruneTool(bool KeepCameraLocked);

    // ---- keys ----
    /// The back key in play: closes the decoration settings panel as its cancel does. False when
    /// there was nothing to close, so the back key may do its usual work.
    bool HandleBackKey();

    /// One frame's work of the component (what its per-frame step does): the idle fade, the debug
    /// gesture, the keys and the dispatch of the pointer.
    void HandleFrame();

    // ---- trailer hooks ----
    void TrailerRemoveSelectionTimer();
    void TempTrailerSetBranch(Branch* a_oBranchSelection);

    // ---- authored ----
    engine::Weak<GrowthGuideLine> oGrowthGuideLine;
    engine::Weak<engine::Image> oDeleteFillImage;
    engine::Weak<engine::SceneObject> oDeleteOBJ;
    engine::Weak<engine::Image> oSelectionFillImage;
    engine::Weak<engine::SceneObject> oSelectionOBJ;
    engine::Weak<DecorationSettings> oDecorationSettings;
    engine::Weak<engine::Toggle> oLockDecosToggle;
    engine::Weak<DeleteLineGL> o_DeleteLine;
    uint32_t oSelectionLayerMask = engine::Physics::AllLayers;
    /// The grow, prune and water toggles, which the keys 1, 2 and 3 switch on.
    std::array<engine::Weak<engine::Toggle>, 3> oToolToggles;
    /// Phones take the touch path of the prune gesture; every other platform the mouse path.
    engine::PlatformKind oPlatform = engine::PlatformKind::DesktopLinux;
    UserInputLinks oLinks;

    // ---- found at creation ----
    engine::Weak<CameraController> o_CameraController;
    engine::Weak<WeedSpawning> o_WeedSpawner;
    engine::Weak<engine::SceneObject> gSelectedObjectBackPlane;
    engine::Weak<engine::SceneObject> oDeleteDecoButton;
    engine::Weak<DecorationFeedback> oDecoFeedback;
    engine::Weak<engine::SceneObject> tBackPlaneContainerTransform;
    engine::Weak<UIScreen> oUICanvas;

    // ---- state ----
    InputMode _inputMode = InputMode::Growth;
    float fTimerForDelete = 0.0f;
    bool bHoldDeleteMode = false;
    bool bSpawnedWeedParticleEffect = false;
    bool bDecoOut = false;
    bool bInitialised = false;
    engine::Weak<engine::SceneObject> oSelectedObject;
    ObjectType oSelectedObjectType = ObjectType::None;
    engine::Vector3 vSelectedObjectOrigin;
    engine::Vector3 vSelectedObjectOriginalRotation;
    float fSelectedObjectTimer = 0.0f;
    float fSelectedObjectTimerMax = 0.5f;
    engine::Vector2 vSelectionTimerOffset{0.0f, 200.0f};
    bool bSecret24hourTrigger = false;
    float fIdleTimer = 0.0f;
    float fIdleFadeThreshold = 5.0f;
    bool bInIdleMode = false;
    engine::Vector3 vDecoLastRestingPoint;
    bool WeedPullPlayed = false;
    engine::Vector3 vLastDirtHit;
    bool bTouchStartedOnDirt = true;
    bool StartedOnBranch = false;
    /// Degrees a steering key turns the selected branch.
    float fKeySteerDegrees = 15.0f;
    /// Where the pour key pours with the water tool: the soil just in front of the trunk.
    engine::Vector3 vKeyboardPourPoint{4.0f, 0.0f, -8.0f};
    /// The last press began on nothing the tools act on: in grow mode its drag orbits the view.
    bool bPressOnBackground = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Dispatch (UserInput.cpp).
    bool GameShown() const;
    void Dispatch();
    void PressDirectionArrow();
    Branch* BranchCandidate(bool a_bPressed);
    void PressWithAllHits();
    void SelectBranch(Branch* a_oBranch, bool a_bMoveFocus);
    void HandleIdleMode();
    void DebugUpdate();
    void HandleKeys();
    void SelectNextBranch();
    void SteerWithKeys(const KeyBindings& a_oKeys);
    void ToolToggle(InputMode a_oMode, const char* a_sEvent, const char* a_sTutorialStep);
    bool ArrowControlling() const;
    std::vector<engine::RaycastHit> NearHits() const;
    engine::Vector2 Pointer() const;
    engine::Vector2 BesidePointer(engine::SceneObject* a_oIndicator) const;
    CameraController* Camera() const { return o_CameraController.Get(); }
    void Lock(const char* a_sTag, bool a_bHold);

    // Prune and water (UserInputPrune.cpp).
    void HandlePruneInput();
    void ComputerPrune();
    void PhonePrune();
    void HoldOnNode(engine::Vector2 a_vAt, bool a_bComputer);
    void ShowDeleteIndicator(bool a_bShow, engine::Vector2 a_vAt);
    void DropHoldUnderway();
    void Watering();

    // Holding and pulling (UserInputHolding.cpp).
    void HeldObjectStep();
    void HoldGoesOn(const std::vector<engine::RaycastHit>& a_hits);
    void ObjectTaken();
    void DragDecoration(const std::vector<engine::RaycastHit>& a_hits);
    void PullWeed(const std::vector<engine::RaycastHit>& a_hits);
    void LeanWeed(WeedGrowth& a_oWeed, engine::Vector3 a_vTowards);
    void EndOfPress();
    void DeselectDecoration(bool a_bRevert);
    void DeselectWeed();
    bool HitBelongsToSelection(const engine::RaycastHit& a_hit) const;
    bool DeleteButtonUnderPointer() const;
    void FadeToolBar(bool a_bIn);
    void ShowSelectionIndicator(bool a_bShow);
    void Feedback(engine::Vector3 a_vAt);

    // The current press selected something or took the guide's handle.
    bool bPressTookSomething = false;
};

} // namespace Verdane
