// The panels of the main menu (the save-slot screen) and of deleting a save, built from
// content/ui/screens.json.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Button;
class Slider;
class Text;
class Transform;
} // namespace engine

namespace Verdane {

class DeleteSaveScreen;
class EditTreeName;
class LoadScreen;
class SaveSlotCircleController;
class UIScreen;
class UiKit;

// Every pointer starts as null, so a default-made panel holds nothing; check each one before use.
struct SaveSlotPanel {
    UIScreen* screen = nullptr;
    LoadScreen* loadScreen = nullptr;
    EditTreeName* nameEditor = nullptr;
    SaveSlotCircleController* circles = nullptr;
    engine::Text* age = nullptr;
    engine::Button *left = nullptr, *right = nullptr, *play = nullptr, *remove = nullptr;
};

// These are plain pointers with no cleanup of their own, so dropping the struct destroys none of
// the objects it points to.
struct DeleteSavePanel {
    UIScreen* screen = nullptr;
    DeleteSaveScreen* deleter = nullptr;
    engine::Slider* slider = nullptr;
    engine::Button* cancel = nullptr;
};

SaveSlotPanel BuildSaveSlotPanel(const UiKit& a_kit, engine::Transform* a_canvas, const nlohmann::json& a_layout);
// The load screen is taken by reference, so one must exist before this call; SaveSlotPanel carries
// such a pointer in loadScreen, which has to be non-null before it is dereferenced.
DeleteSavePanel BuildDeleteSavePanel(const UiKit& a_kit, engine::Transform* a_canvas, const nlohmann::json& a_layout,
                                     LoadScreen& a_loadScreen);

} // namespace Verdane
