// The game's outreach in the garden scene: the tutorial with its steps and pointer icons, popups
// and the tip of the day, the information popup, the rating prompt, reminders, the remote message,
// the fast-growth button's words and the debug panel. Panels sit where the tree is not.
#pragma once

#include <string>

#include "OutreachServices.h"
#include "ui/OutreachPanels.h"
#include "ui/TutorialPanel.h"

namespace Verdane {
class NotificationManager;
class RatingPrompt;
class RemoteMessage;
class ScheduledEvents;
} // namespace Verdane

namespace VerdaneApp {

struct GardenScene;

struct GardenOutreach {
    Verdane::TutorialParts tutorial;
    Verdane::PopupParts popups;
    Verdane::InfoParts info;
    Verdane::RatingPrompt* rating = nullptr;
    Verdane::NotificationManager* notifications = nullptr;
    Verdane::RemoteMessage* remoteMessage = nullptr;
    Verdane::ScheduledEvents* events = nullptr;
    engine::SceneObject* debugPanel = nullptr;
};

/// Needs the garden's HUD (canvas, in-game panel, fast-growth button) in place.
GardenOutreach AssembleOutreach(engine::Scene& a_scene, const std::string& a_sContentDir, GardenScene& a_garden);

} // namespace VerdaneApp
