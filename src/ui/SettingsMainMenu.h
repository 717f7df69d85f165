// The options screen: music and effects volumes applied at once, notifications, inverted camera
// controls (applied to the orbit), debug controls, resetting the tree and restarting the tutorial.
// Change events from the controls are ignored until the controls have been filled from the settings.
#pragma once


#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Slider;
class Toggle;
} // namespace engine

namespace Verdane {

class CameraController;
class InGameMenu;
class UIStateManager;

class SettingsMainMenu : public engine::Component {
public:
    engine::Weak<engine::Slider> uiMusicVolume;
    engine::Weak<engine::Slider> uiSFXVolume;
    engine::Weak<engine::Toggle> uiInvertCameraControls;
    engine::Weak<engine::Toggle> uiDebugControls;
    engine::Weak<engine::Toggle> uiNotifications;
    engine::Weak<InGameMenu> oInGameMenu;
    engine::Weak<UIStateManager> oUIStateManager;
    engine::Weak<CameraController> oCameraController;
    bool bInitialised = false;

    void SetUIValues();
    void UI_SetSettingsValues();
    void UI_SetInvertValues();
    void ToggleDebugMode(bool a_bOn);
    void UI_ResetTree();
    void UI_ClearTutorial();

    /// Binds the controls' change events to the handlers above.
    void BindControls();

protected:
    void Start() override { SetUIValues(); }

private:
    void Click();
    void ApplyInvert(bool a_bInvert);
};

} // namespace Verdane
