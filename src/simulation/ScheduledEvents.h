// Actions fired once per scene by tree age, shortly after the scene starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/shared/BehaviourExtended.h"

namespace Verdane {

struct BonsaiEvent {
    std::string sName;
    int iTreeAgeTriggerHours = 0;
    std::vector<std::function<void()>> oFunctions;
};

class ScheduledEvents : public TarnwickCore::BehaviourExtended {
public:
    static void UI_DisplayTutorialStep(const std::string& a_sName);
    /// Asks the scene's popup manager for a popup by name.
    void DisplayPopup(const std::string& a_sName);
    /// Reads events from authored JSON: [{"sName", "iTreeAgeTriggerHours", "tutorialSteps": [...],
    /// "popups": [...]}];
    /// false (events kept) when unreadable.
    bool LoadContent(const std::string& a_sPath);
    /// Invokes the actions of every event the tree is older than, in array order.
    void TestEvents();

    std::vector<BonsaiEvent> oScheduledEvents;
    float fDelaySeconds = 1.0f;

protected:
    void Start() override;
};

} // namespace Verdane
