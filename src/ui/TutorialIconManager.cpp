/*
 * Switches between three icon objects and steers the mover that places the shown one.
 * SetTutorialIcon is the full sequence: hide all, show one, hand its rectangle to the mover, then
 * give the mover its target. Icons and mover are weak references, and a missing one is skipped.
 */
#include "ui/TutorialIconManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/SetUIToWorldPos.h"

namespace Verdane {

engine::SceneObject* TutorialIconManager::Icon(IconType a_oIcon) const {
    switch (a_oIcon) {
    case IconType::Touch:
        return TouchIcon.Get();
    case IconType::Swipe:
        return SwipeIcon.Get();
    case IconType::Hold:
        return HoldIcon.Get();
    }
    return nullptr;
}

void TutorialIconManager::TurnOffAllIcons() {
    for (IconType t : {IconType::Touch, IconType::Swipe, IconType::Hold})
        if (engine::SceneObject* o = Icon(t)) o->SetActive(false);
}

void TutorialIconManager::TurnOnSpecificIcon(IconType a_oIcon) {
    if (engine::SceneObject* o = Icon(a_oIcon)) o->SetActive(true);
}

// With no icon object, or no RectTransform on it, the mover gets an empty reference, so it does
// not keep hold of the previous icon's rectangle.
void TutorialIconManager::SetUIToMove(IconType a_oIcon) {
    CurrentIcon = a_oIcon;
    engine::SceneObject* o = Icon(a_oIcon);
    if (SetUIToWorldPos* mover = SetUIPos.Get())
        mover->rUIToMove = engine::Weak<engine::RectTransform>(o ? o->GetComponent<engine::RectTransform>() : nullptr);
}

void TutorialIconManager::SetTutorialIcon(engine::Vector3 a_vPosition, bool bIsWorldSpace, IconType NewIcon) {
    TurnOffAllIcons();
    TurnOnSpecificIcon(NewIcon);
    SetUIToMove(NewIcon);
    SetUIToWorldPos* mover = SetUIPos.Get();
    if (!mover) return;
    if (bIsWorldSpace) {
        mover->SetTargetWorldPos(a_vPosition);
        // Enabled again here because an earlier screen-point icon leaves the mover disabled.
        mover->SetEnabled(true);
    } else {
        // A screen point stays put: the mover would otherwise replace it by the scene target's projection.
        mover->SetTargetScreenspacePos(a_vPosition);
        mover->SetEnabled(false);
    }
}

} // namespace Verdane
