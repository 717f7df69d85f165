// The screens around play: the in-game menu (with the HUD's menu, undo and decorate buttons), the
// options with their display and controls pages, the credits, the main menu with its slot carousel
// and the delete slider, the catalogue and the pot dialog, each a panel of its UI state; Escape in
// play opens the menu on desktop.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/AppInfo.h"
#include "ui/CataloguePanel.h"
#include "ui/MenuPanels.h"
#include "ui/OptionsPanel.h"
#include "ui/SaveSlotPanels.h"

namespace engine {
class Scene;
}

namespace Verdane {
class InGameMenu;
}

namespace VerdaneApp {

struct GardenScene;

struct GardenScreens {
    Verdane::InGameMenu* menu = nullptr;
    Verdane::InGameMenuPanel inGameMenu;
    Verdane::OptionsPanel options;
    Verdane::CreditsPanel credits;
    Verdane::SaveSlotPanel saveSlots;
    Verdane::DeleteSavePanel deleteSave;
    Verdane::CataloguePanel catalogue;
    Verdane::ConfirmPotPanel confirmPot;
};

/// Needs the HUD and its state machine, the camera rig and the persistence objects of the garden.
GardenScreens AssembleScreens(engine::Scene& a_scene, const std::string& a_sContentDir, GardenScene& a_garden,
                              engine::PlatformKind a_ePlatform, std::function<void()> a_fnQuit);

} // namespace VerdaneApp
