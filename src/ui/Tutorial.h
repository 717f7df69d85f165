// The tutorial: gameplay asks for a step by name; the request is queued and, a moment later, the
// step is shown in the tutorial panel, but only in play and only if it was never completed.
// Closing the panel completes the step, which the settings remember.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "core/shared/HandlerList.h"
#include "core/shared/Singleton.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Verdane {

class RemoteMessage;
class TutorialStepData;
class UIStateManager;

class Tutorial : public TarnwickCore::Singleton<Tutorial> {
public:
    static constexpr const char* kStepFolder = "Prefabs/TutorialSteps/";

    engine::Weak<engine::SceneObject> tTutObjectParent;
    engine::Weak<UIStateManager> oUIStateManager;
    engine::Weak<RemoteMessage> oRemoteMessage;
    std::string sSettingsDelimiter = "[T]";
    engine::Weak<engine::SceneObject> oCurrentTutStep;
    bool bOverrideAlreadyCompleteCheck = false;
    float fDelay = 1.0f;
    std::deque<std::string> l_sDisplayQueue;
    /// Told the name of every step completed, after the settings have it.
    TarnwickCore::StringEvent onStepCompleted;
    /// While this holds (another card is where the panel shows), the queue waits as it does for a
    /// shown step, and goes on by itself once that card has closed.
    std::function<bool()> fnWaitWhile;
    /// The lesson a restarted tutorial begins with (authored); none: steps return as they are asked for.
    std::string sRestartStep;

    const std::string& SettingsDelimiter() const { return sSettingsDelimiter; }
    float Delay() const { return fDelay; }

    void DisplayStep(const std::string& a_sStepName, bool a_bOverrideDelay = false,
                     bool a_overrideAlreadyCompleteCheck = false);
    void DisplayNext();
    void CompleteStep(const std::string& sStepName);
    /// Whether the step counts as done: completed, or shown once ever.
    bool IsStepComplete(const std::string& a_sStepName) const;
    /// Forgets the completed steps (once-only ones stay done) and asks for the restart step as soon
    /// as the player is back in play: a request made from the options would be dropped.
    void Restart();

    /// Asks the tutorial of the scene for a step, with the delay and the completed check; nothing
    /// happens when the scene has no tutorial.
    static void Request(const std::string& a_sStepName);

protected:
    void Awake() override;
    void Update() override;

private:
    bool InGame();
    bool bRestartPending_ = false;
    bool bWaiting_ = false;
    void Show(const std::string& a_sStepName);
};

} // namespace Verdane
