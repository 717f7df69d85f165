/*
 * Queues tutorial steps by name and shows them one at a time during play. DisplayStep adds a name
 * and schedules DisplayNext, which takes the front name once no step is showing and nothing asks
 * it to wait. Show then creates the step's object and hands its data to the panel, and
 * CompleteStep records the step, removes the object and tells the listeners.
 */
#include "ui/Tutorial.h"

#include "capture/RemoteMessage.h"
#include "core/logging/DebugTools.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "persistence/ExternalFiles.h"
#include "simulation/TimeManager.h"
#include "ui/TutorialStepData.h"
#include "ui/TutorialUI.h"
#include "ui/UIStateManager.h"

namespace Verdane {

void Tutorial::Awake() {
    SetInstance();
    if (!IsInstance()) return;
    if (!oUIStateManager) oUIStateManager = scene()->FindObjectOfType<UIStateManager>(true);
}

void Tutorial::Restart() {
    if (ExternalFiles* settings = ExternalFiles::Instance()) settings->ClearTutorial();
    // Only a flag is set, since a restart may be asked for outside play; Update shows the step
    // once play is on.
    bRestartPending_ = !sRestartStep.empty();
}

void Tutorial::Update() {
    // DisplayNext clears bWaiting_ only after passing its own checks, so a request held up by
    // another step is tried again each frame.
    if (bWaiting_ && !(fnWaitWhile && fnWaitWhile())) DisplayNext();
    if (!bRestartPending_ || !InGame()) return;
    bRestartPending_ = false;
    DisplayStep(sRestartStep, false, false);
}

void Tutorial::Request(const std::string& a_sStepName) {
    if (Tutorial* t = Instance()) t->DisplayStep(a_sStepName, false, false);
}

void Tutorial::DisplayStep(const std::string& a_sStepName, bool a_bOverrideDelay, bool a_overrideAlreadyCompleteCheck) {
    bOverrideAlreadyCompleteCheck = a_overrideAlreadyCompleteCheck;
    l_sDisplayQueue.push_back(a_sStepName);
    Invoke([this] { DisplayNext(); }, a_bOverrideDelay ? 0.0f : fDelay);
}

bool Tutorial::InGame() {
    // Looked up again here in case no manager existed yet at Awake.
    if (!oUIStateManager) oUIStateManager = scene()->FindObjectOfType<UIStateManager>(true);
    const UIState* state = oUIStateManager ? oUIStateManager->CurrentState() : nullptr;
    return state && state->Settings().IsInGame();
}

bool Tutorial::IsStepComplete(const std::string& a_sStepName) const {
    const ExternalFiles* settings = ExternalFiles::Instance();
    if (!settings) return false;
    // Containment, as the settings text has always been read: a name inside a longer completed name
    // followed by the delimiter counts as completed too.
    return settings->sTutorial.find(a_sStepName + sSettingsDelimiter) != std::string::npos ||
           settings->IsPopupComplete(a_sStepName);
}

void Tutorial::DisplayNext() {
    if (l_sDisplayQueue.empty()) return;
    const TutorialUI* panel = TutorialUI::Instance();
    // The name stays at the front of the queue for a later call.
    if (panel && panel->IsDisplayingStep()) return;
    if (fnWaitWhile && fnWaitWhile()) {
        bWaiting_ = true; // asked again once the other card has gone
        return;
    }
    bWaiting_ = false;
    const std::string name = l_sDisplayQueue.front();
    if (InGame() && (!IsStepComplete(name) || bOverrideAlreadyCompleteCheck)) Show(name);
    // Shown or not, the request is used up: a step asked for outside play is dropped.
    l_sDisplayQueue.pop_front();
}

void Tutorial::Show(const std::string& a_sStepName) {
    TutorialUI* panel = TutorialUI::Instance();
    // A remote message carries its own content, so it needs no template and skips the age check.
    if (RemoteMessage* message = oRemoteMessage.Get(); message && a_sStepName == message->CurrentMessageID()) {
        if (panel) panel->DisplayTutorialStep(a_sStepName, *message);
        return;
    }
    const engine::Template* step = scene()->resources().LoadTemplate(kStepFolder + a_sStepName);
    if (!step) {
        TarnwickCore::DebugTools::Log(
            "We're trying to display a tutorial that doesn't exist. Nothing bad has happened but we should fix it. Name: " +
                a_sStepName,
            TarnwickCore::LogMessageColour::Green);
        return;
    }
    // The former step's object goes first, so at most one is kept.
    if (oCurrentTutStep) scene()->Destroy(oCurrentTutStep.Get());
    engine::SceneObject* object = scene()->Instantiate(*step, tTutObjectParent ? tTutObjectParent->transform() : nullptr);
    oCurrentTutStep = object;
    TutorialStepData* data = object ? object->GetComponent<TutorialStepData>() : nullptr;
    const TimeManager* clock = TimeManager::Instance();
    // The minimum age sits on the instance, so the object has to be created before it can be
    // turned down. With a minimum of 48 hours, a tree of 47 is too young; without a clock no limit
    // applies. A refused step is not marked complete and can be requested again.
    const bool tooYoung = data && clock && clock->GetTreeAge() < data->fMinTreeAgeHours;
    if (!data || tooYoung) {
        if (object) scene()->Destroy(object);
        oCurrentTutStep.Reset();
        return;
    }
    if (panel) panel->DisplayTutorialStep(a_sStepName, *data);
}

void Tutorial::CompleteStep(const std::string& sStepName) {
    // Stored with the delimiter because IsStepComplete searches for the name followed by it.
    if (ExternalFiles* settings = ExternalFiles::Instance()) settings->AddCompletedTutStep(sStepName + sSettingsDelimiter);
    if (oCurrentTutStep) scene()->Destroy(oCurrentTutStep.Get());
    oCurrentTutStep.Reset();
    // Raised last, so a listener that asks for another step finds this one recorded and its object
    // released.
    onStepCompleted.Invoke(sStepName);
}

} // namespace Verdane
