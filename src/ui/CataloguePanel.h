// The catalogue's panel (content/ui/catalogue.json): a sheet with the three page tabs and a close
// button, the live preview of the chosen item with its name, and one carousel of cards per page;
// the preview and card-picture cameras with their targets; the card template.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Resources.h"

namespace engine {
class Button;
class Camera;
class Image;
class Text;
class Transform;
} // namespace engine

namespace Verdane {

class CardPictures;
class ConfirmCancel;
class StoreUI;
class UIScreen;
class UiKit;

struct CataloguePanel {
    UIScreen* screen = nullptr;
    StoreUI* store = nullptr;
    CardPictures* pictures = nullptr;
    engine::Camera* previewCamera = nullptr;
    engine::Image* preview = nullptr;
    engine::Text* heading = nullptr; // "Choose a tree to plant" while a new tree needs one
    engine::Button* close = nullptr;
};

/// The card template: its look and controls, bound to the card's handlers.
engine::Template StoreCardTemplate(const UiKit& a_kit, const nlohmann::json& a_layout);

/// a_iHiddenLayers receives the layers the garden's own camera must leave out.
CataloguePanel BuildCataloguePanel(const UiKit& a_kit, engine::Transform* a_canvas, const nlohmann::json& a_layout,
                                   int& a_iHiddenLayers);

struct ConfirmPotPanel {
    UIScreen* screen = nullptr;
    ConfirmCancel* dialog = nullptr;
    engine::Button *keep = nullptr, *putBack = nullptr;
};

ConfirmPotPanel BuildConfirmPotPanel(const UiKit& a_kit, engine::Transform* a_canvas, const nlohmann::json& a_layout);

} // namespace Verdane
