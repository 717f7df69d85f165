// The main menu: the open slot's tree in its pot with its editable name, a row of slot markers,
// left and right buttons that slide the view to the neighbouring slot (opened, or made, while the
// garden is out of view), the play button and the delete button. Its index is the slot shown, and
// the one a new tree is named after.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class InputField;
} // namespace engine

namespace Verdane {

class CameraController;
class SaveSlotCircleController;
class SaveSlots;
class UIScreen;

class LoadScreen : public engine::Component {
public:
    engine::Weak<engine::Button> oLeftButton, oRightButton;
    engine::Weak<SaveSlots> oSaveSlots;
    engine::Weak<UIScreen> oDeleteSaveScreen;
    engine::Weak<CameraController> oCameraController;
    engine::Weak<engine::InputField> oTreeNameField;
    engine::Weak<SaveSlotCircleController> oSaveSlotCircles;
    int iCurrentSaveIndex = 0;
    int iTargetSave = 0;

    int CurrentSaveIndex() const { return iCurrentSaveIndex; }
    /// The main menu of the scene, or none.
    static LoadScreen* Find(engine::Scene& a_scene);

    void SwitchSaveSlot(int a_iAdjustIndex);
    void UI_LeftButton();
    void UI_RightButton();
    void OffscreenLoad();
    void UI_DeleteButton();
    void DeleteSave();
    void UI_PlayButton();
    void UpdateTreeName();
    void GenerateCircles();

private:
    void Slide(int a_iDirection);
    void Click();
    SaveSlots* Slots();
};

} // namespace Verdane
