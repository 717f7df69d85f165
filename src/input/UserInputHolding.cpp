// Holding decorations and pulling weeds, of UserInput: the half-second hold that takes an object,
// dragging a taken decoration over the soil (and lifting it off), pulling a weed out, and letting
// either go.
#include "input/UserInput.h"

#include "care/WeedGrowth.h"
#include "care/WeedSpawning.h"
#include "core/audio/AudioManager.h"
#include "core/shared/SceneObjectDirectory.h"
#include "decoration/Decoration.h"
#include "decoration/DecorationFeedback.h"
#include "decoration/DecorationManager.h"
#include "decoration/DecorationSettings.h"
#include "engine/input/InputState.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "input/MouseOver.h"
#include "input/ScreenPlacement.h"
#include "simulation/BonsaiGlobal.h"
#include "ui/UIScreen.h"

namespace Verdane {

namespace {

// A hit without a scene object answers false, so ray results can be passed in unfiltered.
bool HasTag(const engine::RaycastHit& a_hit, const char* a_sTag) {
    return a_hit.gameObject() && a_hit.gameObject()->CompareTag(a_sTag);
}

} // namespace

Decoration* UserInput::TakenDecoration() const {
    // A timer still above zero means the hold is under way, so the decoration is selected but not
    // yet taken. Callers rely on null here to tell the two apart.
    if (oSelectedObjectType != ObjectType::Decoration || fSelectedObjectTimer > 0.0f) return nullptr;
    engine::SceneObject* selected = oSelectedObject.Get();
    return selected ? selected->GetComponentInParent<Decoration>() : nullptr;
}

bool UserInput::HitBelongsToSelection(const engine::RaycastHit& a_hit) const {
    const engine::SceneObject* selected = oSelectedObject.Get();
    const engine::SceneObject* hit = a_hit.gameObject();
    if (!selected || !hit) return false;
    // The press may have met a part of the object; the whole object is what was selected.
    const Decoration* decoration = selected->GetComponentInParent<Decoration>();
    const WeedGrowth* weed = selected->GetComponentInParent<WeedGrowth>();
    // The root is the decoration, else the weed, else the selected object itself. A ray that meets
    // a different child collider than the one first pressed therefore still counts as the same
    // object.
    const engine::Transform* root = decoration ? decoration->transform() : weed ? weed->transform() : selected->transform();
    return hit->transform() == root || hit->transform()->IsChildOf(root);
}

bool UserInput::DeleteButtonUnderPointer() const {
    const engine::SceneObject* button = oDeleteDecoButton.Get();
    const MouseOver* over = button ? button->GetComponent<MouseOver>() : nullptr;
    return over && over->bMouseOver;
}

// Runs the selection through its two phases: while the timer is above zero HoldGoesOn counts it
// down, and from zero on the object is taken and is dragged or pulled. The end of the press is
// tested before the check for UI, so letting go over a button still reaches EndOfPress.
void UserInput::HeldObjectStep() {
    engine::SceneObject* selected = oSelectedObject.Get();
    // The selection is a weak reference, so the object may have gone since the last frame; the
    // selection state is then cleared too.
    if (!selected) {
        DeselectObject(false);
        return;
    }
    engine::Camera* camera = oMainCamera();
    // Stands the plane at the selection's origin and turns it about the vertical towards the
    // camera, so it gives the pointer a place in space where there is no soil. It is redone on
    // every step because the camera may have moved.
    if (engine::SceneObject* plane = gSelectedObjectBackPlane.Get(); plane && camera) {
        const engine::Vector3 eye = camera->transform()->position();
        plane->transform()->SetPosition(vSelectedObjectOrigin);
        const engine::Vector3 facing = engine::Vector3(eye.x, 0.0f, eye.z) - vSelectedObjectOrigin;
        // With the camera straight above the origin there is no horizontal direction to face, so
        // the plane keeps its last rotation.
        if (engine::Vector3(facing.x, 0.0f, facing.z) != engine::Vector3::zero())
            plane->transform()->SetRotation(engine::Quaternion::LookRotation({facing.x, 0.0f, facing.z}) *
                                            engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    }
    engine::InputState& input = scene()->input();
    // A second finger ends the press just as a release does.
    if (input.GetMouseButtonUp(0) || input.touchCount() > 1) return EndOfPress();
    const engine::EventSystem* events = engine::EventSystem::Current(*scene());
    // Over the interface the step stops here: the hold timer stands still and a taken object stays
    // where it is.
    if (events && events->IsPointerOverUI()) return;
    const std::vector<engine::RaycastHit> hits = NearHits();
    if (fSelectedObjectTimer <= 0.0f) {
        if (oSelectedObjectType == ObjectType::Decoration) DragDecoration(hits);
        else PullWeed(hits);
        return;
    }
    HoldGoesOn(hits);
}

void UserInput::HoldGoesOn(const std::vector<engine::RaycastHit>& a_hits) {
    bool onObject = false;
    // The whole list of hits is searched, so the hold goes on even when something else lies in
    // front of the object.
    for (const engine::RaycastHit& hit : a_hits) onObject = onObject || HitBelongsToSelection(hit);
    ShowSelectionIndicator(true);
    if (engine::Image* fill = oSelectionFillImage.Get())
        fill->fillAmount = (fSelectedObjectTimerMax - fSelectedObjectTimer) / std::max(fSelectedObjectTimerMax, 1e-6f);
    // Sliding off the object before the timer runs out cancels the hold, unlike after it is taken,
    // when the pointer may wander freely.
    if (!onObject) {
        DeselectObject(false);
        return;
    }
    fSelectedObjectTimer -= time().deltaTime;
    // With a maximum of 0.5 and 0.3 left, held is 0.4. The last frame can push the timer below
    // zero and held above 1, hence the clamp below; a maximum of zero counts as fully held instead
    // of dividing by it.
    const float held = fSelectedObjectTimerMax > 0.0f ? (fSelectedObjectTimerMax - fSelectedObjectTimer) / fSelectedObjectTimerMax : 1.0f;
    SetSelectedHighlight(std::min(held, 1.0f), true);
    // Reached once per hold, because from the next frame HeldObjectStep sees the spent timer and
    // no longer comes here.
    if (fSelectedObjectTimer <= 0.0f) ObjectTaken();
    // A weed already leans after the pointer during the hold, before it can be pulled.
    if (oSelectedObjectType != ObjectType::Weed || a_hits.empty()) return;
    WeedGrowth* weed = oSelectedObject ? oSelectedObject->GetComponentInParent<WeedGrowth>() : nullptr;
    if (!weed) return;
    for (const engine::RaycastHit& hit : a_hits)
        if (HasTag(hit, "WeedBackPlane")) LeanWeed(*weed, hit.point);
}

void UserInput::ObjectTaken() {
    ShowSelectionIndicator(false);
    Feedback(vSelectedObjectOrigin);
    FadeToolBar(false);
    if (oSelectedObjectType != ObjectType::Decoration) return;
    // TakenDecoration answers only once the timer is spent, so this must not be moved ahead of the
    // countdown.
    if (DecorationSettings* panel = oDecorationSettings.Get()) panel->TurnOn(TakenDecoration());
}

void UserInput::LeanWeed(WeedGrowth& a_oWeed, engine::Vector3 a_vTowards) {
    const engine::Vector3 up = (a_vTowards - a_oWeed.transform()->position()).Normalized();
    // A target at the weed's own position gives no direction, and the weed keeps its pose.
    if (up != engine::Vector3::zero()) a_oWeed.transform()->SetUp(up);
}

// Over soil the decoration sits at the hit point; off the soil it stays put until the pointer is
// far enough away, then floats towards the back plane. Both need a press that began on soil, which
// bTouchStartedOnDirt remembers between frames.
void UserInput::DragDecoration(const std::vector<engine::RaycastHit>& a_hits) {
    Decoration* decoration = TakenDecoration();
    engine::InputState& input = scene()->input();
    if (!decoration || !input.GetMouseButton(0)) return;
    engine::Vector3 target = decoration->transform()->position();
    for (const engine::RaycastHit& hit : a_hits) {
        if (HasTag(hit, "Dirt")) {
            if (bTouchStartedOnDirt) {
                decoration->transform()->SetPosition(hit.point);
                vLastDirtHit = hit.point;
            }
            bDecoOut = false;
            // The flag is set after the move above, so a new press on soil first moves the
            // decoration on the following frame.
            if (input.GetMouseButtonDown(0)) {
                Lock(kSelectedObjectLock, true);
                bTouchStartedOnDirt = true;
            }
            return;
        }
        if (HasTag(hit, "WeedBackPlane")) target = hit.point;
    }
    // A press that begins off the soil is ignored until a later press starts on it.
    if (input.GetMouseButtonDown(0)) {
        bTouchStartedOnDirt = false;
        return;
    }
    if (!bTouchStartedOnDirt) return;
    if (engine::Camera* camera = oMainCamera()) {
        const engine::Vector3 rest = camera->WorldToScreenPoint(vLastDirtHit);
        const engine::Vector2 pointer = Pointer();
        // The distance is measured on screen from the last soil hit: at 250 pixels the decoration
        // stays on the soil, at 301 it lifts off. Once bDecoOut is set the limit no longer
        // applies, so it keeps floating even if the pointer comes closer, until soil is hit again.
        if (engine::Vector2::Distance({rest.x, rest.y}, pointer) <= kDecoLiftPixels && !bDecoOut) return;
    }
    decoration->transform()->SetPosition(
        engine::Vector3::MoveTowards(decoration->transform()->position(), target, kDecoFloatSpeed * time().deltaTime));
    bDecoOut = true;
}

void UserInput::PullWeed(const std::vector<engine::RaycastHit>& a_hits) {
    WeedGrowth* weed = oSelectedObject ? oSelectedObject->GetComponentInParent<WeedGrowth>() : nullptr;
    if (!weed) return;
    for (const engine::RaycastHit& hit : a_hits) {
        if (!HasTag(hit, "WeedBackPlane")) continue;
        // bSpawnedWeedParticleEffect doubles as the mark that the weed is out: before it the weed
        // leans in place, after it the weed follows the pointer.
        if (bSpawnedWeedParticleEffect) weed->transform()->SetPosition(hit.point);
        else LeanWeed(*weed, hit.point);
        if (!(engine::Vector3::Distance(vSelectedObjectOrigin, hit.point) > BonsaiGlobal::fWeedRemovalDistance)) continue;
        // The weed stays beyond the removal distance while it is carried, so this keeps the
        // effect, sound and trigger to one per pull.
        if (bSpawnedWeedParticleEffect) return;
        const engine::Vector3 at = weed->transform()->position();
        if (engine::SceneObject* effect = scene()->Instantiate("Prefabs/PullEffect")) {
            effect->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
            if (hit.point != at) effect->transform()->LookAt(hit.point);
        }
        bSpawnedWeedParticleEffect = true;
        if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance())
            audio->PlayAudioClip("PullWeed", at, 1.0f);
        weed->SetTrigger("Release");
        return;
    }
}

// An unfinished hold or a weed is let go entirely. A taken decoration stays selected, so it can be
// dragged again by a new press, unless it is released over the delete button.
void UserInput::EndOfPress() {
    Decoration* decoration = TakenDecoration();
    if (oSelectedObjectType == ObjectType::Weed || !decoration) {
        DeselectObject(false);
        return;
    }
    Lock(kSelectedObjectLock, false);
    if (DeleteButtonUnderPointer()) {
        DeselectObject(false);
        if (DecorationSettings* panel = oDecorationSettings.Get()) panel->TurnOff();
        return;
    }
    // Released off the soil, it returns to its last resting point; released otherwise, the last
    // soil hit becomes that point.
    if (bDecoOut) decoration->transform()->SetPosition(vDecoLastRestingPoint);
    else vDecoLastRestingPoint = vLastDirtHit;
    bTouchStartedOnDirt = false;
}

void UserInput::DeselectDecoration(bool a_bRevert) {
    engine::SceneObject* selected = oSelectedObject.Get();
    Decoration* decoration = selected ? selected->GetComponentInParent<Decoration>() : nullptr;
    // Read from the timer, so a hold that was broken off ends without the sound and feedback
    // below.
    const bool taken = fSelectedObjectTimer <= 0.0f;
    if (decoration && a_bRevert) {
        decoration->transform()->SetPosition(vSelectedObjectOrigin);
    } else if (decoration) {
        // Copied before the decoration may be destroyed, because the feedback below still needs
        // the place.
        engine::Vector3 at = decoration->transform()->position();
        if (DeleteButtonUnderPointer()) {
            if (DecorationManager* manager = DecorationManager::Instance()) manager->DestroySingleDeco(decoration);
        } else {
            // A decoration floating off the soil goes back to its last rest, one never taken to
            // where it was selected, and a dragged one to the last soil hit.
            at = bDecoOut ? vDecoLastRestingPoint : !taken ? vSelectedObjectOrigin : vLastDirtHit;
            decoration->transform()->SetPosition(at);
        }
        if (taken) {
            if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance()) audio->PlayAudioClip("PlaceDeco", false);
            Feedback(at);
        }
    }
    SetSelectedHighlight(0.0f, true);
    bDecoOut = false;
    FadeToolBar(true);
}

void UserInput::DeselectWeed() {
    engine::SceneObject* selected = oSelectedObject.Get();
    WeedGrowth* weed = selected ? selected->GetComponentInParent<WeedGrowth>() : nullptr;
    if (weed && weed->oAnimator() && WeedPullPlayed) {
        weed->SetTrigger("Release");
        WeedPullPlayed = false;
    }
    // A weed that came out is handed to the spawner for removal; one still rooted gets back the
    // rotation that leaning changed.
    if (weed && bSpawnedWeedParticleEffect) {
        SetSelectedHighlight(0.0f, true);
        if (WeedSpawning* spawner = o_WeedSpawner.Get()) spawner->RemoveWeed(weed);
        // Left set, this would make PullWeed carry the next weed off at once instead of leaning
        // it.
        bSpawnedWeedParticleEffect = false;
    } else {
        if (weed) weed->transform()->SetLocalEulerAngles(vSelectedObjectOriginalRotation);
        vSelectedObjectOriginalRotation = engine::Vector3::zero();
        SetSelectedHighlight(0.0f, true);
    }
    FadeToolBar(true);
}

void UserInput::UI_DeleteDecoButton() {
    if (!TakenDecoration()) return;
    if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance()) audio->PlayAudioClip("MenuClick", true);
    // If there is no button to mark as hovered, DeselectDecoration takes its other path, and this
    // flag sends the decoration to its last resting point.
    bDecoOut = true;
    // The deselection removes what is let go over the button; from the Delete key the pointer is
    // elsewhere, and a mark left standing would remove the next decoration let go anywhere.
    MouseOver* over = nullptr;
    if (engine::SceneObject* button = oDeleteDecoButton.Get()) over = button->GetComponent<MouseOver>();
    const bool wasOver = over && over->bMouseOver;
    if (over) over->bMouseOver = true;
    DeselectObject(false);
    if (over) over->bMouseOver = wasOver;
    if (DecorationSettings* panel = oDecorationSettings.Get()) panel->TurnOff();
}

void UserInput::FadeToolBar(bool a_bIn) {
    engine::SceneObject* bar = TarnwickCore::SceneObjectDirectory::GetSceneObject(*scene(), "InGameUI");
    UIScreen* screen = bar ? bar->GetComponent<UIScreen>() : nullptr;
    if (screen) screen->ToggleOnOff(a_bIn, false);
}

void UserInput::ShowSelectionIndicator(bool a_bShow) {
    engine::SceneObject* indicator = oSelectionOBJ.Get();
    if (!indicator) return;
    indicator->SetActive(a_bShow);
    // HoldGoesOn calls this on each of its frames, so the indicator follows the pointer during the
    // hold.
    if (a_bShow) ScreenPlacement::PlaceAt(indicator, BesidePointer(indicator));
}

void UserInput::Feedback(engine::Vector3 a_vAt) {
    if (DecorationFeedback* feedback = oDecoFeedback.Get()) feedback->DecorationSelectedFeedback(a_vAt);
}

} // namespace Verdane
