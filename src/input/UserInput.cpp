/*
 * Turns the pointer and the keyboard into tool changes, selections and steering in the garden.
 * Each frame HandleFrame first checks that the garden is shown, then runs the idle fade, the debug
 * gesture and the keys, and last Dispatch, which sends a press to a branch, weed, decoration or
 * guide handle and otherwise runs the active tool. The selected object and its type are the state
 * these steps share: SetSelectedObject and DeselectObject change them together, and while anything
 * is selected the prune and water tools stand still. Two camera locks with separate tags keep the
 * view steady, one for the prune tool and one for a held object.
 */
#include "input/UserInput.h"

#include <algorithm>

#include "care/WeedGrowth.h"
#include "core/audio/AudioManager.h"
#include "core/shared/GameManager.h"
#include "core/files/SaveRequests.h"
#include "core/shared/SceneObjectDirectory.h"
#include "decoration/Decoration.h"
#include "decoration/DecorationFeedback.h"
#include "decoration/DecorationManager.h"
#include "decoration/DecorationSettings.h"
#include "engine/input/InputState.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "input/CameraController.h"
#include "input/KeyBindings.h"
#include "input/ScreenPlacement.h"
#include "capture/CustomAnalytics.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/DeleteLineGL.h"
#include "simulation/GrowthGuideLine.h"
#include "simulation/InstanceSlot.h"
#include "simulation/LeafGrowth.h"
#include "simulation/LineControl.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"
#include "ui/Tutorial.h"
#include "ui/TutorialUI.h"
#include "care/WeedSpawning.h"
#include "ui/UIScreen.h"
#include "ui/Wiggle.h"
#include "ui/UIStateManager.h"

namespace Verdane {

namespace {

// The tags PressWithAllHits weighs against each other. "Pot" leads to no action there; it is
// listed so that it can be the nearest hit and swallow the press.
constexpr const char* kTaggedForPress[] = {"Leaf", "Weed", "Pot", "DecorativeObject", "LineControlArrow"};
constexpr float kDaySeconds = 86400.0f;

bool HasTag(const engine::RaycastHit& a_hit, const char* a_sTag) {
    return a_hit.gameObject() && a_hit.gameObject()->CompareTag(a_sTag);
}

UIStateManager* States(engine::Scene& a_scene) {
    // The game manager's own reference comes first and the scene search is the fallback. Both can
    // come up empty, so callers test the result.
    if (TarnwickCore::GameManager* game = TarnwickCore::GameManager::Instance())
        if (UIStateManager* m = game->oUIStateManager()) return m;
    return a_scene.FindObjectOfType<UIStateManager>();
}

UIStates StateOfMode(InputMode a_oMode) {
    switch (a_oMode) {
    case InputMode::Prune: return UIStates::InGamePrune;
    case InputMode::Water: return UIStates::InGameWater;
    case InputMode::Growth: break;
    }
    // Growth leaves the switch by its break and ends here, as would a value outside the enum, so
    // the function has a result for every input.
    return UIStates::InGameGrow;
}

// A press meets a part of a decoration or a weed; the whole object is what is taken.
engine::SceneObject* SelectionRoot(engine::SceneObject* a_oHit, ObjectType a_oType) {
    if (!a_oHit) return nullptr;
    if (a_oType == ObjectType::Decoration)
        if (Decoration* d = a_oHit->GetComponentInParent<Decoration>()) return d->gameObject();
    if (a_oType == ObjectType::Weed)
        if (WeedGrowth* w = a_oHit->GetComponentInParent<WeedGrowth>()) return w->gameObject();
    // Branches come through unchanged, and so does a hit with no Decoration or WeedGrowth at or
    // above it.
    return a_oHit;
}

} // namespace

UserInput* UserInput::Instance() { return InstanceSlot<UserInput>::Get(); }

void UserInput::Awake() {
    // When the slot turns this instance down, nothing below runs: it registers no shortcuts and
    // looks up no scene objects.
    if (!InstanceSlot<UserInput>::Register(this)) return;
    KeyBindings& keys = KeyBindings::Of(*scene());
    keys.Register(kPourAction, "Pour water beside the trunk", engine::KeyCode::P);
    keys.Register(kNextBranchAction, "Select the next branch", engine::KeyCode::N);
    keys.Register(kSteerLeftAction, "Steer the branch left", engine::KeyCode::LeftArrow);
    keys.Register(kSteerRightAction, "Steer the branch right", engine::KeyCode::RightArrow);
    keys.Register(kSteerUpAction, "Steer the branch up", engine::KeyCode::UpArrow);
    keys.Register(kSteerDownAction, "Steer the branch down", engine::KeyCode::DownArrow);
    engine::Scene& s = *scene();
    using TarnwickCore::SceneObjectDirectory;
    // From here on only links that are still empty are looked up by name, so a reference assigned
    // beforehand wins over the scene's object of that name.
    if (!o_CameraController) o_CameraController = SceneObjectDirectory::GetSceneComponent<CameraController>(s, "Camera");
    if (!tBackPlaneContainerTransform) tBackPlaneContainerTransform = SceneObjectDirectory::GetSceneObject(s, "BackPlaneContainer");
    if (!o_WeedSpawner) o_WeedSpawner = SceneObjectDirectory::GetSceneComponent<WeedSpawning>(s, "WeedObjects");
    if (!gSelectedObjectBackPlane) gSelectedObjectBackPlane = SceneObjectDirectory::GetSceneObject(s, "SelectedObjectBackPlane");
    if (!oDeleteDecoButton) oDeleteDecoButton = SceneObjectDirectory::GetSceneObject(s, "DeleteDeco");
    if (!oDecoFeedback) oDecoFeedback = SceneObjectDirectory::GetSceneComponent<DecorationFeedback>(s, "DecorativeObjects");
    if (!oUICanvas) oUICanvas = SceneObjectDirectory::GetSceneComponent<UIScreen>(s, "UICanvas");
}

void UserInput::Start() {
    // Before bInitialised: putting the toggle in line with the setting is not the player's doing.
    if (engine::Toggle* lock = oLockDecosToggle.Get())
        if (const ExternalFiles* settings = ExternalFiles::Instance()) lock->SetIsOn(settings->bLockDecos);
    if (DeleteLineGL* line = o_DeleteLine.Get()) line->SetDeleteLineVisible(false);
    SetInputMode(InputMode::Growth);
    bInitialised = true;
    Tutorial::Request("FastGrowth");
}

// ---------------------------------------------------------------- tool modes

void UserInput::SetInputMode(InputMode a_oMode) {
    // The old selection has to go before the new tool starts. Dispatch returns ahead of the tool
    // switch while anything is selected, so a branch left selected here would keep pruning and
    // watering from running.
    DeselectObject(false);
    _inputMode = a_oMode;
    // A mode set in code (a key, the start) shows on the tool bar as well.
    if (engine::Toggle* toggle = oToolToggles[static_cast<size_t>(a_oMode)].Get(); toggle && !toggle->isOn())
        toggle->SetIsOnWithoutNotify(true);
    if (oLinks.inputModeChanged) oLinks.inputModeChanged(a_oMode);
    UpdateInputModeUI();
}

void UserInput::UpdateInputModeUI() {
    if (UIStateManager* states = States(*scene())) states->SetUIState(StateOfMode(_inputMode), false);
}

void UserInput::ToolToggle(InputMode a_oMode, const char* a_sEvent, const char* a_sTutorialStep) {
    if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance()) audio->PlayAudioClip("MenuClick", true);
    SetInputMode(a_oMode);
    // Only the prune tool holds this lock, so that its drag does not turn the view; choosing
    // either other tool releases it. SetInputMode does not touch the lock, so a tool change that
    // needs it has to come through ToolToggle.
    Lock(kInputModeLock, a_oMode == InputMode::Prune);
    CustomAnalytics::SendEvent(a_sEvent);
    if (a_sTutorialStep) Tutorial::Request(a_sTutorialStep);
}

void UserInput::UI_GrowToggle(bool a_bGrowthOn) {
    // Being switched off is ignored here and in the two handlers below: the tool whose toggle
    // comes on sets the mode.
    if (a_bGrowthOn) ToolToggle(InputMode::Growth, "Growth Toggle Clicked", nullptr);
}

void UserInput::UI_PruneToggle(bool a_bPruneOn) {
    if (a_bPruneOn) ToolToggle(InputMode::Prune, "Prune Toggle Clicked", "Cut");
}

void UserInput::UI_WaterToggle(bool a_bWaterOn) {
    if (a_bWaterOn) ToolToggle(InputMode::Water, "Water Toggle Clicked", "WaterPot");
}

void UserInput::UI_DecoToggle(bool a_bLockDecos) {
    // Start sets the toggle from the saved setting before bInitialised is true. Without this test
    // that would click, write the setting back and count as a use of the button.
    if (!bInitialised) return;
    if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance()) audio->PlayAudioClip("MenuClick", true);
    if (ExternalFiles* settings = ExternalFiles::Instance()) settings->SetLockDecos(a_bLockDecos);
    if (DecorationManager* decorations = DecorationManager::Instance()) decorations->SetLockDecos(a_bLockDecos);
    CustomAnalytics::SendEvent("Deco Lock Clicked");
}

void UserInput::Lock(const char* a_sTag, bool a_bHold) {
    CameraController* camera = Camera();
    if (!camera) return;
    // The camera stays locked while any tag remains, so releasing the selection's tag leaves the
    // prune tool's in force and the other way round.
    if (a_bHold) camera->LockCamera(a_sTag);
    else camera->UnlockCamera(a_sTag);
}

// ---------------------------------------------------------------- pointer

engine::Vector2 UserInput::Pointer() const {
    const engine::Vector3 p = scene()->input().mousePosition();
    return {p.x, p.y};
}

bool UserInput::IsPointerOverUIObject() const {
    const engine::EventSystem* events = engine::EventSystem::Current(*scene());
    return events && !events->HitTestAll(Pointer()).empty();
}

std::vector<engine::RaycastHit> UserInput::NearHits() const {
    engine::Camera* camera = const_cast<UserInput*>(this)->oMainCamera();
    // Without a camera the list is empty, which callers treat as a press that met nothing. They do
    // not rely on the order of the hits either: PressWithAllHits measures the distances itself.
    if (!camera) return {};
    return engine::Physics::RaycastAll(*scene(), camera->ScreenPointToRay(scene()->input().mousePosition()), kNearRayLength);
}

bool UserInput::ArrowControlling() const {
    const GrowthGuideLine* guide = oGrowthGuideLine.Get();
    const LineControl* handle = guide ? guide->oGuideLineControl.Get() : nullptr;
    return handle && handle->bControlling;
}

// The indicator sits beside the pointer, turned to the other side where it would leave the window.
engine::Vector2 UserInput::BesidePointer(engine::SceneObject* a_oIndicator) const {
    // An indicator without a rect transform keeps a half size of zero, so only its centre point is
    // kept inside the window.
    engine::Vector2 half{0.0f, 0.0f};
    if (const auto* rect = a_oIndicator ? a_oIndicator->GetComponent<engine::RectTransform>() : nullptr)
        half = rect->screenRect().size() * 0.5f;
    const engine::Screen& screen = scene()->screen();
    return ScreenPlacement::BesidePointer(Pointer(), vSelectionTimerOffset, half,
                                          {static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

// ---------------------------------------------------------------- per frame

bool UserInput::GameShown() const {
    const UIStateManager* states = States(*scene());
    const UIState* state = states ? states->CurrentState() : nullptr;
    // A missing state manager or state counts as not in the game, while a missing clock below does
    // not stop input.
    if (!state || !state->Settings().IsInGame()) return false;
    const TimeManager* clock = TimeManager::Instance();
    if (clock && clock->oGrowthMode != GrowthMode::Normal) return false;
    // A tutorial step on screen holds the garden's input until it is closed.
    return !TutorialStepShowing();
}

void UserInput::Update() { HandleFrame(); }

void UserInput::HandleFrame() {
    // Cleared ahead of the GameShown test, so a press on a menu also ends the background press
    // remembered from before. Dispatch sets it again when the new press qualifies.
    if (scene()->input().GetMouseButtonDown(0)) bPressOnBackground = false;
    if (!GameShown()) {
        DropHoldUnderway();
        return;
    }
    HandleIdleMode();
    DebugUpdate();
    // Keys come before Dispatch, so a tool picked by key in this frame can already decide what a
    // press in the same frame does.
    HandleKeys();
    Dispatch();
}

// A step, a menu or fast growth that comes up while a hold fills ends the hold: its indicator
// would otherwise stay frozen part-filled over the panel, and the hold resume when it closes.
void UserInput::DropHoldUnderway() {
    // Either sign of an unfinished cut is enough. The flag, the timer, the indicator, the drawn
    // line and the tree's line ends are cleared together, so no part of the old cut carries over
    // into the next one.
    if (StartedOnBranch || fTimerForDelete > 0.0f) {
        StartedOnBranch = false;
        fTimerForDelete = 0.0f;
        ShowDeleteIndicator(false, {});
        if (DeleteLineGL* line = o_DeleteLine.Get()) line->SetDeleteLineVisible(false);
        if (TreeManager* tree = TreeManager::Instance()) {
            tree->DeleteLineOrigin = engine::Vector3::zero();
            tree->DeleteLineEnd = engine::Vector3::zero();
            tree->ClearHeldBranch();
        }
    }
    const bool holding = oSelectedObjectType == ObjectType::Decoration || oSelectedObjectType == ObjectType::Weed;
    // SetSelectedObject starts the timer at its full length, so a value above zero means the hold
    // is still filling. Once it has run out the object stays selected, and a panel opening over it
    // does not drop it.
    if (holding && fSelectedObjectTimer > 0.0f) DeselectObject(false);
}

void UserInput::Dispatch() {
    engine::InputState& input = scene()->input();
    const bool pressed = input.GetMouseButtonDown(0);
    const bool released = input.GetMouseButtonUp(0);
    // Runs before this frame's press is examined, so an object taken further down gets its first
    // step in the next frame.
    if (oSelectedObjectType == ObjectType::Decoration || oSelectedObjectType == ObjectType::Weed) HeldObjectStep();
    // Reset before BranchCandidate and PressWithAllHits, since both can reach SetSelectedObject,
    // which sets it.
    if (pressed) bPressTookSomething = false;
    // The guide's handle gets the press first. Once it is controlling, ArrowControlling keeps
    // BranchCandidate and the press handling below from also selecting something behind it.
    if (pressed && _inputMode == InputMode::Growth) PressDirectionArrow();
    Branch* candidate = BranchCandidate(pressed);
    if (pressed && !ArrowControlling()) {
        if (candidate && _inputMode == InputMode::Growth) {
            SelectBranch(candidate, true);
        } else {
            // BranchCandidate returns null after taking a weed or decoration, so the type is
            // tested again here. Leaving now also keeps bPressOnBackground false, as HandleFrame
            // set it.
            if (oSelectedObjectType == ObjectType::Decoration || oSelectedObjectType == ObjectType::Weed) return;
            if (!IsPointerOverUIObject()) PressWithAllHits();
        }
    } else if (released) {
        // An object still selected at release keeps its camera lock. With nothing selected the
        // lock is dropped below, so it cannot outlast the press.
        if (oSelectedObjectType != ObjectType::None) return;
        Lock(kSelectedObjectLock, false);
    }
    // Evaluated after every handler has had its chance at the press, because it counts as
    // background only when none of them took it.
    if (pressed)
        bPressOnBackground = _inputMode == InputMode::Growth && !bPressTookSomething && !ArrowControlling() &&
                             !IsPointerOverUIObject();
    if (oSelectedObjectType != ObjectType::None) return;
    switch (_inputMode) {
    case InputMode::Prune:
        if (engine::EventSystem* events = engine::EventSystem::Current(*scene()); events && events->IsPointerOverUI())
            ClearPruneTool(false);
        else
            HandlePruneInput();
        break;
    case InputMode::Water: Watering(); break;
    case InputMode::Growth: break;
    }
}

void UserInput::PressDirectionArrow() {
    const GrowthGuideLine* guide = oGrowthGuideLine.Get();
    LineControl* handle = guide ? guide->oGuideLineControl.Get() : nullptr;
    if (!handle) return;
    // Any hit along the ray will do, not just the nearest, so the handle can be grabbed through
    // leaves or wood in front of it.
    for (const engine::RaycastHit& hit : NearHits())
        if (HasTag(hit, "LineControlArrow")) {
            handle->SetControlling(true);
            return;
        }
}

// Returns the branch a press should select, and only with the grow tool. A pressed weed or
// decoration is selected right here, with any tool, and null is returned; Dispatch notices that by
// the selection type.
Branch* UserInput::BranchCandidate(bool a_bPressed) {
    if (oSelectedObjectType == ObjectType::Decoration || oSelectedObjectType == ObjectType::Weed) return nullptr;
    if (ArrowControlling()) return nullptr;
    engine::Camera* camera = oMainCamera();
    if (!camera) return nullptr;
    engine::RaycastHit hit;
    const engine::Ray ray = camera->ScreenPointToRay(scene()->input().mousePosition());
    if (!engine::Physics::Raycast(*scene(), ray, hit, kSelectionRayLength, oSelectionLayerMask)) return nullptr;
    const engine::EventSystem* events = engine::EventSystem::Current(*scene());
    if (events && events->IsPointerOverUI()) return nullptr;
    if (HasTag(hit, "Weed") && a_bPressed) {
        SetSelectedObject(hit.gameObject(), ObjectType::Weed, hit.point);
        return nullptr;
    }
    if (HasTag(hit, "DecorativeObject") && a_bPressed) {
        SetSelectedObject(hit.gameObject(), ObjectType::Decoration, hit.point);
        return nullptr;
    }
    if (_inputMode != InputMode::Growth || !a_bPressed) return nullptr;
    TreeManager* tree = TreeManager::Instance();
    // The ray only has to hit something in the layer mask. The branch comes from the node closest
    // to the pointer, so a press slightly beside thin wood still finds it. A node with a negative
    // index gives no branch.
    Node* node = tree ? tree->GetClosestNodeToMouse() : nullptr;
    if (node) return node->iIndex >= 0 ? node->oBranch : nullptr;
    // Reached only when no node is near, so a press on the backdrop clears the selection but one
    // beside a branch does not.
    if (HasTag(hit, "BackSphere")) DeselectObject(false);
    return nullptr;
}

// Of the tagged hits the one nearest the camera decides, so the pot shields what lies behind it.
void UserInput::PressWithAllHits() {
    engine::Camera* camera = oMainCamera();
    if (!camera) return;
    const engine::Vector3 eye = camera->transform()->position();
    const engine::RaycastHit* nearest = nullptr;
    float best = 0.0f;
    const std::vector<engine::RaycastHit> hits = NearHits();
    for (const engine::RaycastHit& hit : hits) {
        const bool tagged = std::any_of(std::begin(kTaggedForPress), std::end(kTaggedForPress),
                                        [&](const char* t) { return HasTag(hit, t); });
        if (!tagged) continue;
        const float d = engine::Vector3::Distance(eye, hit.point);
        // On equal distances the earlier hit stays. With a leaf at 4.2 and the pot at 3.8 the pot
        // is kept, and the press ends without selecting the leaf.
        if (nearest && !(d < best)) continue;
        nearest = &hit;
        best = d;
    }
    if (!nearest) return;
    engine::SceneObject* object = nearest->gameObject();
    if (HasTag(*nearest, "Weed")) return SetSelectedObject(object, ObjectType::Weed, nearest->point);
    if (HasTag(*nearest, "DecorativeObject")) return SetSelectedObject(object, ObjectType::Decoration, nearest->point);
    if (HasTag(*nearest, "LineControlArrow")) {
        const GrowthGuideLine* guide = oGrowthGuideLine.Get();
        if (LineControl* handle = guide ? guide->oGuideLineControl.Get() : nullptr) handle->SetControlling(true);
        return;
    }
    if (!HasTag(*nearest, "Leaf") || _inputMode != InputMode::Growth) return;
    const LeafGrowth* leaf = object->GetComponentInParent<LeafGrowth>();
    // A leaf stands for its branch, but the camera's focus stays where it is, unlike a press on
    // the branch itself.
    if (leaf && leaf->o_Branch) SelectBranch(leaf->o_Branch, false);
}

void UserInput::SelectBranch(Branch* a_oBranch, bool a_bMoveFocus) {
    SetSelectedObject(a_oBranch->gameObject(), ObjectType::Branch, engine::Vector3::zero());
    if (!a_bMoveFocus || a_oBranch->nNodes.empty()) return;
    CameraController* camera = Camera();
    if (!camera) return;
    // The camera keeps this function beyond the selection, so it holds the branch weakly and
    // returns nullopt once the branch is gone. The last node is read on each call, so the point
    // follows the tip as the branch grows.
    engine::Weak<Branch> branch(a_oBranch);
    camera->FocusModePivot = [branch]() -> std::optional<engine::Vector3> {
        const Branch* b = branch.Get();
        if (!b || b->nNodes.empty()) return std::nullopt;
        return b->nNodes.back()->vPosition;
    };
    camera->DistanceTowardFocusPivot = 0.0f;
}

// ---------------------------------------------------------------- selection

void UserInput::SetSelectedObject(engine::SceneObject* a_oNewSelection, ObjectType a_oObjectType,
                                  engine::Vector3 a_vHitPoint) {
    (void)a_vHitPoint;
    a_oNewSelection = SelectionRoot(a_oNewSelection, a_oObjectType);
    if (!a_oNewSelection) return;
    // Set before the lock test below, so a press on a locked decoration still counts as taken and
    // not as a press on the background.
    bPressTookSomething = true;
    if (a_oObjectType == ObjectType::Decoration) {
        const ExternalFiles* settings = ExternalFiles::Instance();
        // A locked decoration only gets feedback. Returning before DeselectObject leaves the
        // current selection as it was.
        if (settings && settings->bLockDecos) {
            if (engine::SceneObject* button = TarnwickCore::SceneObjectDirectory::GetSceneObject(*scene(), "LockDecos"))
                if (auto* wiggle = button->GetComponent<Wiggle>()) wiggle->StartWiggle();
            if (DecorationManager* decorations = DecorationManager::Instance())
                decorations->SetLockDecoSingle(true, a_oNewSelection->GetComponentInParent<Decoration>(), false);
            return;
        }
    }
    // Must come before the fields are overwritten: DeselectObject works on the old object and type
    // and clears both at its end.
    DeselectObject(false);
    oSelectedObject = a_oNewSelection;
    oSelectedObjectType = a_oObjectType;
    vSelectedObjectOrigin = a_oNewSelection->transform()->position();
    vSelectedObjectOriginalRotation = a_oNewSelection->transform()->localEulerAngles();
    if (a_oObjectType == ObjectType::Branch) {
        Branch* branch = a_oNewSelection->GetComponent<Branch>();
        if (engine::SceneObject* container = tBackPlaneContainerTransform.Get(); container && branch && !branch->nNodes.empty())
            container->transform()->SetPosition(branch->nNodes.back()->vPosition);
        if (GrowthGuideLine* guide = oGrowthGuideLine.Get()) guide->ChangeSelected(branch);
        SetSelectedHighlight(1.0f, false);
        // A branch leaves here without the camera lock or the hold timer, so the view can still be
        // turned while it is selected.
        return;
    }
    Lock(kSelectedObjectLock, true);
    // Every new weed or decoration starts a full hold, whatever an earlier one had left.
    fSelectedObjectTimer = fSelectedObjectTimerMax;
    if (a_oObjectType == ObjectType::Weed) {
        if (auto* weed = a_oNewSelection->GetComponentInParent<WeedGrowth>()) weed->SetTrigger("Pull");
        WeedPullPlayed = true;
        return;
    }
    vDecoLastRestingPoint = vSelectedObjectOrigin;
    // Where it last met the soil is where it stands, until a drag says otherwise: a decoration
    // taken and let go without moving stays put instead of jumping to an earlier drag's point.
    vLastDirtHit = vSelectedObjectOrigin;
    bTouchStartedOnDirt = true;
}

void UserInput::SetSelectedHighlight(float a_fPercent, bool a_bSelectChildren) {
    engine::SceneObject* selected = oSelectedObject.Get();
    if (!selected) return;
    std::vector<engine::Renderer*> renderers;
    if (a_bSelectChildren) {
        renderers = selected->GetComponentsInChildren<engine::Renderer>(true);
    } else if (engine::Renderer* first = selected->GetComponentInChildren<engine::Renderer>(true)) {
        renderers.push_back(first);
    }
    for (engine::Renderer* r : renderers)
        for (const auto& m : r->materials())
            if (m) m->SetFloat("_Selected", a_fPercent);
}

void UserInput::DeselectObject(bool a_bRevert) {
    switch (oSelectedObjectType) {
    // With nothing selected this returns before the save request, so callers can deselect freely
    // without causing a save each time.
    case ObjectType::None: return;
    case ObjectType::Branch:
        if (GrowthGuideLine* guide = oGrowthGuideLine.Get()) guide->ChangeSelected(nullptr);
        // Has to run before the reset below, because SetSelectedHighlight finds its materials
        // through oSelectedObject.
        SetSelectedHighlight(0.0f, false);
        break;
    case ObjectType::Decoration: DeselectDecoration(a_bRevert); break;
    case ObjectType::Weed: DeselectWeed(); break;
    }
    ShowSelectionIndicator(false);
    oSelectedObject.Reset();
    oSelectedObjectType = ObjectType::None;
    scene()->Service<TarnwickCore::SaveRequests>().RequestSaveOfLastSlot();
}

// ---------------------------------------------------------------- idle fade and debug gesture

void UserInput::HandleIdleMode() {
    const ExternalFiles* settings = ExternalFiles::Instance();
    if (!settings || !settings->bUIFadeOut) return;
    UIScreen* canvas = oUICanvas.Get();
    // Only the left button or a touch read as one counts as activity; keys do not bring the
    // interface back. The timer also stands still while the garden is not shown, since HandleFrame
    // returns before this step.
    if (scene()->input().GetMouseButton(0)) {
        fIdleTimer = 0.0f;
        if (bInIdleMode && canvas) canvas->ToggleOnOff(true, false);
        bInIdleMode = false;
        return;
    }
    fIdleTimer += time().deltaTime;
    // The second test makes the fade start once per idle spell and not in every frame after the
    // threshold.
    if (fIdleTimer < fIdleFadeThreshold || bInIdleMode) return;
    if (canvas) canvas->ToggleOnOff(false, false);
    bInIdleMode = true;
}

void UserInput::DebugUpdate() {
    bool on = false;
    if (oLinks.debugControlsOn) on = oLinks.debugControlsOn();
    else if (const ExternalFiles* settings = ExternalFiles::Instance()) on = settings->bDebugUI;
    if (!on) return;
    engine::InputState& input = scene()->input();
    // On a window 1920 wide a tenth is 192: a press left of 192 released right of 1728 moves the
    // clock on by one day.
    const int tenth = scene()->screen().width / 10;
    if (input.GetMouseButtonDown(0) && Pointer().x < static_cast<float>(tenth)) bSecret24hourTrigger = true;
    if (!input.GetMouseButtonUp(0)) return;
    if (bSecret24hourTrigger && Pointer().x > static_cast<float>(tenth * 9))
        if (TimeManager* clock = TimeManager::Instance()) clock->PassTime(kDaySeconds);
    // Any release disarms the gesture, so a press at the left edge cannot pair up with a later
    // drag.
    bSecret24hourTrigger = false;
}

// ---------------------------------------------------------------- keys

// Every hold or drag has a key as well: the tools, deleting and confirming a decoration, undoing.
void UserInput::HandleKeys() {
    const KeyBindings& keys = KeyBindings::Of(*scene());
    // The order must match InputMode, because i also indexes oToolToggles: 0 grow, 1 prune, 2
    // water. Switching the toggle on keeps the tool bar in step; without one the handler is called
    // directly.
    const char* tools[] = {"ToolGrow", "ToolPrune", "ToolWater"};
    for (size_t i = 0; i < 3; ++i) {
        if (!keys.Down(tools[i])) continue;
        if (engine::Toggle* toggle = oToolToggles[i].Get()) toggle->SetIsOn(true);
        else if (i == 0) UI_GrowToggle(true);
        else if (i == 1) UI_PruneToggle(true);
        else UI_WaterToggle(true);
    }
    if (keys.Down(kNextBranchAction)) SelectNextBranch();
    SteerWithKeys(keys);
    if (keys.Down("DeleteDecoration")) UI_DeleteDecoButton();
    // Return is a reserved key and has no action in KeyBindings, so it is read directly and needs
    // the focus test that Down makes for the others.
    if (scene()->input().GetKeyDown(engine::KeyCode::Return) && !engine::KeyboardFocus::Claimed(*scene()))
        if (DecorationSettings* panel = oDecorationSettings.Get(); panel && panel->IsOpen()) panel->UI_Confirm();
    if (keys.Down("Undo"))
        if (SaveLoadTree* saver = SaveLoadTree::Instance(); saver && !saver->l_oUndoSteps.empty()) {
            saver->Undo();
            // Undo changes the tree's data, so its tubes are brought up to date straight after.
            if (TreeManager* tree = TreeManager::Instance()) tree->UpdateAllTubes();
        }
}

// With the grow tool, the next branch of the tree after the one selected (the trunk first).
void UserInput::SelectNextBranch() {
    TreeManager* tree = TreeManager::Instance();
    if (!tree || _inputMode != InputMode::Growth) return;
    const std::vector<Branch*> branches = tree->Branches();
    if (branches.empty()) return;
    const engine::SceneObject* selected = oSelectedObjectType == ObjectType::Branch ? oSelectedObject.Get() : nullptr;
    // Zero covers both no selected branch and one no longer in the list. From the last of three
    // branches, index 2, (2 + 1) % 3 leads back to 0.
    size_t next = 0;
    for (size_t i = 0; i < branches.size(); ++i)
        if (branches[i]->gameObject() == selected) next = (i + 1) % branches.size();
    SelectBranch(branches[next], true);
}

// The arrow keys turn the selected branch's growth direction in steps, about the vertical and
// towards or away from it, and the guide draws the new way as a drag of its handle would.
void UserInput::SteerWithKeys(const KeyBindings& a_oKeys) {
    if (oSelectedObjectType != ObjectType::Branch) return;
    engine::SceneObject* selected = oSelectedObject.Get();
    Branch* branch = selected ? selected->GetComponent<Branch>() : nullptr;
    if (!branch) return;
    // Opposite keys pressed in the same frame cancel to zero, and with no turn left the method
    // ends before it redraws or asks for a save.
    const float yaw = (a_oKeys.Down(kSteerRightAction) ? fKeySteerDegrees : 0.0f) - (a_oKeys.Down(kSteerLeftAction) ? fKeySteerDegrees : 0.0f);
    const float lift = (a_oKeys.Down(kSteerUpAction) ? fKeySteerDegrees : 0.0f) - (a_oKeys.Down(kSteerDownAction) ? fKeySteerDegrees : 0.0f);
    if (yaw == 0.0f && lift == 0.0f) return;
    engine::Vector3 d = engine::Vector3::RotateAroundAxis(branch->vGrowthDirection, engine::Vector3::up(), yaw);
    // For a direction along z the side is x, and a positive turn about x would tip the direction
    // down. That is why the lift is passed negated below.
    const engine::Vector3 side = engine::Vector3::Cross(engine::Vector3::up(), d).Normalized();
    // Straight up or down has no side to turn about; a lift from there leans it along x.
    if (lift != 0.0f) d = engine::Vector3::RotateAroundAxis(d, side == engine::Vector3::zero() ? engine::Vector3::forward() : side, -lift);
    // Normalizing after each step keeps rounding from changing the length over many key presses.
    branch->vGrowthDirection = d.Normalized();
    if (GrowthGuideLine* guide = oGrowthGuideLine.Get()) guide->Redraw();
    scene()->Service<TarnwickCore::SaveRequests>().RequestSaveOfLastSlot();
}

bool UserInput::HandleBackKey() {
    DecorationSettings* panel = oDecorationSettings.Get();
    // False tells the caller that the key was not used here, so it can act on it otherwise; true
    // means it closed the decoration panel.
    if (oSelectedObjectType != ObjectType::Decoration || !panel || !panel->IsOpen()) return false;
    panel->UI_Cancel();
    return true;
}

// ---------------------------------------------------------------- trailer hooks

void UserInput::TrailerRemoveSelectionTimer() {
    // With a zero maximum, the next weed or decoration taken starts with its hold already run out.
    if (BonsaiGlobal::bTrailerMode) fSelectedObjectTimerMax = 0.0f;
}

void UserInput::TempTrailerSetBranch(Branch* a_oBranchSelection) {
    // Goes straight to SetSelectedObject and not through SelectBranch, so the camera's focus does
    // not move.
    if (a_oBranchSelection) SetSelectedObject(a_oBranchSelection->gameObject(), ObjectType::Branch, engine::Vector3::zero());
}

} // namespace Verdane
