/*
 * Forwards the configured step name and both overrides to the tutorial, if one exists.
 */
#include "ui/ShowTutStep.h"

#include "ui/Tutorial.h"

namespace Verdane {

void ShowTutStep::UI_ShowTutStep() {
    if (Tutorial* t = Tutorial::Instance()) t->DisplayStep(stepName, overrideDelay, overrideAlreadyCompleteCheck);
}

} // namespace Verdane
