/*
 * Shows one step and closes it again. DisplayTutorialStep fills the heading and one segment, then
 * fades the panel in; UI_Close fades it out, has Tutorial complete the step and asks for the next.
 * The two share sCurrentTutStepName and bDisplayingStep. Showing a step does not hide the other
 * segments, so the previous step has to be closed first.
 */
#include "ui/TutorialUI.h"

#include "core/logging/DebugTools.h"
#include "engine/ui/Text.h"
#include "persistence/ExternalFiles.h"
#include "core/components/PlainText.h"
#include "ui/Tutorial.h"
#include "ui/TutorialStepData.h"
#include "ui/TutorialUISegment.h"
#include "ui/UIScreen.h"

namespace Verdane {

bool TutorialStepShowing() {
    const TutorialUI* panel = TutorialUI::Instance();
    return panel && panel->IsDisplayingStep();
}

void TutorialUI::DisplayTutorialStep(const std::string& a_sStepName, const TutorialStepData& a_oTutorial) {
    sCurrentTutStepName = a_sStepName;
    const bool plain = a_oTutorial.bOutsideText;
    // Outside text goes through PlainText with a length limit and is shown with richText off. That
    // flag is set on every showing, because the same Text objects serve both kinds of step.
    std::string heading = plain ? TarnwickCore::PlainText(a_oTutorial.Name(), kMaxOutsideHeading) : a_oTutorial.Name();
    std::string body = plain ? TarnwickCore::PlainText(a_oTutorial.Description(), kMaxOutsideText) : a_oTutorial.Description();
    if (engine::Text* t = ui_tHeading.Get()) {
        t->text = heading;
        t->richText = !plain;
    }
    // The link layout wins, so a step with both flags set still gets its button.
    TutorialUISegment* segment = a_oTutorial.bWeblink() ? oDescriptionAndButton.Get()
                                 : a_oTutorial.bTextOnly() ? oDescriptionOnly.Get()
                                                           : oImageAndDescription.Get();
    if (segment) {
        if (engine::Text* t = segment->ui_tDescriptionText.Get()) t->richText = !plain;
        if (engine::Text* t = segment->ui_tButtonDescription.Get()) t->richText = !plain;
        if (a_oTutorial.bWeblink()) {
            const std::string button = plain ? TarnwickCore::PlainText(a_oTutorial.sButtonText(), kMaxOutsideButton) : a_oTutorial.sButtonText();
            segment->Activate(body, a_oTutorial.URL(), button);
        } else {
            segment->Activate(body);
        }
    }
    // Recorded on showing, not on closing, so a step still open when the game ends counts as done.
    if (a_oTutorial.bOnlyShowOnceEver())
        if (ExternalFiles* settings = ExternalFiles::Instance()) settings->AddCompletedPopup(a_sStepName);
    if (UIScreen* s = oUIScreen.Get()) s->ToggleOnOff(true, false);
    bDisplayingStep = true;
    TarnwickCore::DebugTools::Log("Showing step " + a_sStepName, "Tutorial");
}

void TutorialUI::UI_Close() {
    if (UIScreen* s = oUIScreen.Get()) s->ToggleOnOff(false, false);
    for (const auto& segment : {oDescriptionOnly, oDescriptionAndButton, oImageAndDescription})
        if (TutorialUISegment* s = segment.Get()) s->Deactivate();
    // Cleared before DisplayNext, which may show another step and set it again. CompleteStep also
    // comes first, because showing the next step overwrites sCurrentTutStepName.
    bDisplayingStep = false;
    Tutorial* tutorial = Tutorial::Instance();
    if (!tutorial) return;
    tutorial->CompleteStep(sCurrentTutStepName);
    tutorial->DisplayNext();
}

} // namespace Verdane
