// The building blocks every screen of the interface is made of, in the garden's look: rounded
// panels, labels, text and icon buttons, switches, sliders, text fields and rows stacked in a
// column. Colours and sizes come from one style (content/ui/screens.json), so every panel shares
// the same palette and its contrast can be checked in one place.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class InputField;
class Scene;
class SceneObject;
class Slider;
class Toggle;
class Transform;
} // namespace engine

namespace Verdane {

struct UiStyle {
    engine::Color panel{1, 1, 1, 0.94f};        // cards and menus
    engine::Color panelSoft{1, 1, 1, 0.72f};    // rows and tracks inside a card
    engine::Color text{0.247f, 0.369f, 0.294f, 1};
    engine::Color textMuted{0.31f, 0.40f, 0.34f, 1};
    engine::Color accent{0.239f, 0.478f, 0.341f, 1}; // primary buttons, chosen marks
    engine::Color onAccent = engine::Color::white();
    engine::Color danger{0.70f, 0.255f, 0.18f, 1};
    engine::Color onDanger = engine::Color::white();
    engine::Color focus{0.96f, 0.62f, 0.18f, 1}; // the keyboard focus ring
    engine::Color shade{0.12f, 0.2f, 0.16f, 0.28f}; // dims the garden behind a dialog
    int radius = 18;
    float fontSize = 24.0f;
    float smallFontSize = 19.0f;
    float headingSize = 34.0f;
    float rowHeight = 64.0f;
    float gap = 12.0f;
    float padding = 24.0f;

    static UiStyle FromJson(const nlohmann::json& a_j);
    static UiStyle FromFile(const std::string& a_sPath);
};

enum class ButtonKind { Primary, Secondary, Danger, Plain };

/// Makes interface elements under a parent in one style. Every element gets a RectTransform;
/// call sites place it (Place, Stretch, Row) and then fill it.
class UiKit {
public:
    UiKit(engine::Scene& a_scene, UiStyle a_style);

    engine::Scene& scene() const { return scene_; }
    const UiStyle& style() const { return style_; }

    /// An element filling its parent.
    engine::SceneObject* Node(const std::string& a_sName, engine::Transform* a_parent) const;
    /// An element at an anchor point with a pivot, position and size.
    engine::SceneObject* Place(const std::string& a_sName, engine::Transform* a_parent, engine::Vector2 a_vAnchor,
                               engine::Vector2 a_vPivot, engine::Vector2 a_vPosition, engine::Vector2 a_vSize) const;
    /// A full-width row of a column: its top a_fTop below the parent's top edge, inset by the padding.
    engine::SceneObject* Row(const std::string& a_sName, engine::Transform* a_parent, float a_fTop,
                             float a_fHeight) const;

    engine::Image* Panel(engine::SceneObject* a_obj, engine::Color a_colour, int a_iRadius = -1) const;
    engine::Text* Label(engine::Transform* a_parent, const std::string& a_sName, const std::string& a_sText,
                        float a_fSize, engine::TextAnchor a_align, const char* a_sFont = "Regular") const;
    engine::Text* Label(engine::Transform* a_parent, const std::string& a_sName, const std::string& a_sText,
                        float a_fSize, engine::TextAnchor a_align, engine::Color a_colour,
                        const char* a_sFont = "Regular") const;
    /// A glyph of the icon font from its hexadecimal code point ("e5cd").
    static std::string Icon(const std::string& a_sHex);

    /// A rounded button filling a_obj with a label and an optional icon before it.
    engine::Button* TextButton(engine::SceneObject* a_obj, const std::string& a_sLabel, const std::string& a_sIconHex,
                               ButtonKind a_kind) const;
    /// A round-cornered button with one glyph.
    engine::Button* IconButton(engine::SceneObject* a_obj, const std::string& a_sIconHex, ButtonKind a_kind) const;
    /// A labelled on/off switch filling a_obj (the label on the left, the switch on the right).
    engine::Toggle* Switch(engine::SceneObject* a_obj, const std::string& a_sLabel) const;
    /// A labelled slider filling a_obj; the track takes the right part.
    engine::Slider* SliderRow(engine::SceneObject* a_obj, const std::string& a_sLabel) const;
    /// A bare slider track with its fill and handle, filling a_obj.
    engine::Slider* Slider(engine::SceneObject* a_obj, engine::Color a_fill) const;
    /// A one-line text field filling a_obj, with a placeholder shown while it is empty.
    engine::InputField* Field(engine::SceneObject* a_obj, const std::string& a_sPlaceholder, float a_fSize,
                              engine::TextAnchor a_align = engine::TextAnchor::MiddleLeft) const;
    /// A toggle that looks like a chip of a segmented choice; its label turns light when chosen.
    engine::Toggle* Chip(engine::SceneObject* a_obj, const std::string& a_sLabel) const;

    engine::Color ButtonColour(ButtonKind a_kind) const;
    engine::Color ButtonTextColour(ButtonKind a_kind) const;

private:
    engine::Scene& scene_;
    UiStyle style_;
};

} // namespace Verdane
