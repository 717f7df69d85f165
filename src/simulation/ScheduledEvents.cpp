/*
 * Runs lists of actions once the tree is old enough, and builds those lists from JSON. Start
 * queues a single delayed TestEvents, which compares each event's trigger with the age held by the
 * TimeManager. Content has to be loaded before that delay ends to take part in the check.
 */
#include "simulation/ScheduledEvents.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "core/popups/PopupManager.h"
#include "engine/scene/Scene.h"
#include "simulation/TimeManager.h"
#include "ui/Tutorial.h"

namespace Verdane {

void ScheduledEvents::Start() {
    Invoke([this] { TestEvents(); }, fDelaySeconds);
}

void ScheduledEvents::TestEvents() {
    TimeManager* clock = TimeManager::Instance();
    if (!clock) return;
    for (const BonsaiEvent& e : oScheduledEvents) {
        // The comparison is strict: a trigger of 24 stays quiet at exactly 24.0 hours and fires at
        // 24.1. Nothing records what has fired, so calling TestEvents again repeats the actions.
        if (!(clock->GetTreeAge() > static_cast<double>(e.iTreeAgeTriggerHours))) continue;
        for (const auto& action : e.oFunctions)
            if (action) action();
    }
}

void ScheduledEvents::UI_DisplayTutorialStep(const std::string& a_sName) { Tutorial::Request(a_sName); }

void ScheduledEvents::DisplayPopup(const std::string& a_sName) {
    if (auto* popups = scene()->FindObjectOfType<TarnwickCore::PopupManager>()) popups->DisplayPopup(a_sName, false);
}

bool ScheduledEvents::LoadContent(const std::string& a_sPath) {
    std::ifstream in(a_sPath);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in || j.is_discarded() || !j.is_object() || !j.contains("oScheduledEvents")) {
        TarnwickCore::DebugTools::Log("Could not read scheduled events from " + a_sPath, "ScheduledEvents");
        return false;
    }
    // Events are gathered in a local list and moved over at the end, so the old ones stay until
    // the whole array has been read.
    std::vector<BonsaiEvent> events;
    for (const auto& item : j["oScheduledEvents"]) {
        BonsaiEvent e;
        e.sName = item.value("sName", "");
        e.iTreeAgeTriggerHours = item.value("iTreeAgeTriggerHours", 0);
        for (const auto& step : item.value("tutorialSteps", nlohmann::json::array()))
            if (step.is_string())
                e.oFunctions.push_back([name = step.get<std::string>()] { UI_DisplayTutorialStep(name); });
        // Popups follow the tutorial steps whatever their order in the JSON. These actions capture
        // this object and must not outlive it.
        for (const auto& popup : item.value("popups", nlohmann::json::array()))
            if (popup.is_string()) e.oFunctions.push_back([this, name = popup.get<std::string>()] { DisplayPopup(name); });
        events.push_back(std::move(e));
    }
    oScheduledEvents = std::move(events);
    if (j.contains("fDelaySeconds") && j["fDelaySeconds"].is_number()) fDelaySeconds = j["fDelaySeconds"].get<float>();
    return true;
}

} // namespace Verdane
