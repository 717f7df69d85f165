/*
 * Ties the icon to the step object's lifetime: Start shows it, OnDestroy hides all icons, and
 * without a manager neither does anything.
 */
#include "ui/TutorialStepIcon.h"

namespace Verdane {

void TutorialStepIcon::Start() {
    if (TutorialIconManager* icons = TutorialIconManager::Instance()) icons->SetTutorialIcon(vPosition, bWorldSpace, oIcon);
}

void TutorialStepIcon::OnDestroy() {
    if (TutorialIconManager* icons = TutorialIconManager::Instance()) icons->TurnOffTutorialIcons();
}

} // namespace Verdane
