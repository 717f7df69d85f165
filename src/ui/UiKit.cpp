/*
 * Builds the interface's controls by creating scene objects, adding components and wiring them
 * together. UiStyle takes colours and sizes from JSON over built-in defaults. Node, Place and Row
 * make the rectangles, Panel and Label put graphics on them, and the builders for buttons,
 * switches, sliders, fields and chips combine these and hand the parts to the control component.
 * Decorative images mostly have raycastTarget off, so that presses reach the control beneath them.
 */
#include "ui/UiKit.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/Utf8.h"
#include "ui/ToggleLook.h"
#include "ui/UiJson.h"

namespace Verdane {

using engine::Color;
using engine::Vector2;
using nlohmann::json;

namespace {
// A missing key or a value that is not a string leaves the colour at its default.
void ReadColour(const json& j, const char* key, Color& c) {
    if (j.contains(key) && j[key].is_string()) Color::FromHex(j[key].get<std::string>().c_str(), c);
}
// The field's own type decides the conversion: radius is an int, so 18.7 in the file becomes 18,
// while the float sizes keep their fraction.
template <class T>
void ReadNumber(const json& j, const char* key, T& v) {
    if (j.contains(key) && j[key].is_number()) v = j[key].get<T>();
}
} // namespace

UiStyle UiStyle::FromJson(const json& j) {
    // Starts from the defaults and overrides key by key, so a file may name a single colour and
    // leave the rest out.
    UiStyle s;
    if (!j.is_object()) return s;
    ReadColour(j, "panel", s.panel);
    ReadColour(j, "panelSoft", s.panelSoft);
    ReadColour(j, "text", s.text);
    ReadColour(j, "textMuted", s.textMuted);
    ReadColour(j, "accent", s.accent);
    ReadColour(j, "onAccent", s.onAccent);
    ReadColour(j, "danger", s.danger);
    ReadColour(j, "onDanger", s.onDanger);
    ReadColour(j, "focus", s.focus);
    ReadColour(j, "shade", s.shade);
    ReadNumber(j, "radius", s.radius);
    ReadNumber(j, "fontSize", s.fontSize);
    ReadNumber(j, "smallFontSize", s.smallFontSize);
    ReadNumber(j, "headingSize", s.headingSize);
    ReadNumber(j, "rowHeight", s.rowHeight);
    ReadNumber(j, "gap", s.gap);
    ReadNumber(j, "padding", s.padding);
    return s;
}

UiStyle UiStyle::FromFile(const std::string& a_sPath) {
    // This must stay one expression: Obj returns a reference into the temporary that ReadFile
    // returns, which lives just until the statement ends. A missing file or a missing "style"
    // object gives an empty object, and so the default style.
    return FromJson(UiJson::Obj(UiJson::ReadFile(a_sPath), "style"));
}

// The scene is held by reference and must outlive the kit; the style is copied, so later changes
// to the caller's style do not reach it.
UiKit::UiKit(engine::Scene& a_scene, UiStyle a_style) : scene_(a_scene), style_(a_style) {}

engine::SceneObject* UiKit::Node(const std::string& a_sName, engine::Transform* a_parent) const {
    engine::SceneObject* o = scene_.CreateObject(a_sName, a_parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
}

engine::SceneObject* UiKit::Place(const std::string& a_sName, engine::Transform* a_parent, Vector2 a_vAnchor,
                                  Vector2 a_vPivot, Vector2 a_vPosition, Vector2 a_vSize) const {
    engine::SceneObject* o = scene_.CreateObject(a_sName, a_parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    // Both anchors sit on one point, so sizeDelta is the element's full size and does not depend
    // on the parent's.
    rt->SetAnchors(a_vAnchor, a_vAnchor);
    rt->pivot = a_vPivot;
    rt->sizeDelta = a_vSize;
    rt->SetAnchoredPosition(a_vPosition);
    return o;
}

engine::SceneObject* UiKit::Row(const std::string& a_sName, engine::Transform* a_parent, float a_fTop,
                                float a_fHeight) const {
    engine::SceneObject* o = scene_.CreateObject(a_sName, a_parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    // Offsets are measured from the parent's top edge with y pointing up, hence the negative
    // values. With padding 24, a top of 100 and a height of 64, the corners are (24, -164) and
    // (-24, -100).
    rt->SetOffsets({style_.padding, -a_fTop - a_fHeight}, {-style_.padding, -a_fTop});
    return o;
}

// Adds the rounded background to an object that already exists and returns it, so that callers can
// use it as a control's target graphic or change it further.
engine::Image* UiKit::Panel(engine::SceneObject* a_obj, Color a_colour, int a_iRadius) const {
    auto* img = a_obj->AddComponent<engine::Image>();
    // A negative radius means the style's own; 0 is passed on as it is.
    img->sprite = scene_.Service<engine::UIResources>().RoundedRectSprite(a_iRadius < 0 ? style_.radius : a_iRadius);
    // Slicing keeps the corners at their size while the middle stretches to the rectangle.
    img->type = engine::Image::Type::Sliced;
    img->color = a_colour;
    return img;
}

// Uses the style's normal text colour and leaves the rest to the overload that takes a colour.
engine::Text* UiKit::Label(engine::Transform* a_parent, const std::string& a_sName, const std::string& a_sText,
                           float a_fSize, engine::TextAnchor a_align, const char* a_sFont) const {
    return Label(a_parent, a_sName, a_sText, a_fSize, a_align, style_.text, a_sFont);
}

engine::Text* UiKit::Label(engine::Transform* a_parent, const std::string& a_sName, const std::string& a_sText,
                           float a_fSize, engine::TextAnchor a_align, Color a_colour, const char* a_sFont) const {
    // The rectangle first: a text made under an inactive parent only adds its own when it wakes.
    engine::SceneObject* o = Node(a_sName, a_parent);
    auto* t = o->AddComponent<engine::Text>();
    t->text = a_sText;
    t->font = a_sFont;
    t->fontSize = a_fSize;
    t->color = a_colour;
    t->alignment = a_align;
    // Labels stay on one line; a caller that needs several must turn wrapping on in the returned
    // text.
    t->wrap = false;
    return t;
}

// Parses the code point in base 16 and encodes it as UTF-8: "e5cd" becomes the bytes EE 97 8D. An
// empty string or one that does not start with a hexadecimal number parses to 0 and gives an empty
// string, not a zero character.
std::string UiKit::Icon(const std::string& a_sHex) {
    const unsigned long cp = std::strtoul(a_sHex.c_str(), nullptr, 16);
    return cp ? engine::utf8::Encode(static_cast<char32_t>(cp)) : std::string();
}

// Plain has no fill of its own, so it gets the clear colour; IconButton replaces that with the
// panel colour.
Color UiKit::ButtonColour(ButtonKind a_kind) const {
    switch (a_kind) {
    case ButtonKind::Primary: return style_.accent;
    case ButtonKind::Danger: return style_.danger;
    case ButtonKind::Secondary: return style_.panelSoft;
    case ButtonKind::Plain: break;
    }
    return Color::clear();
}

// Just the two strongly filled kinds need their own ink; Secondary and Plain use the normal text
// colour.
Color UiKit::ButtonTextColour(ButtonKind a_kind) const {
    switch (a_kind) {
    case ButtonKind::Primary: return style_.onAccent;
    case ButtonKind::Danger: return style_.onDanger;
    default: break;
    }
    return style_.text;
}

engine::Button* UiKit::TextButton(engine::SceneObject* a_obj, const std::string& a_sLabel, const std::string& a_sIconHex,
                                  ButtonKind a_kind) const {
    // The corners are slightly tighter than a card's: a style radius of 18 gives 14. A style
    // radius below 4 makes the argument negative, and Panel then falls back to the style's radius.
    engine::Image* back = Panel(a_obj, ButtonColour(a_kind), style_.radius - 4);
    auto* b = a_obj->AddComponent<engine::Button>();
    b->targetGraphic = back;
    const Color ink = ButtonTextColour(a_kind);
    // The test is on the string, not on the glyph: text that does not parse as a code point still
    // reserves the icon's space and shows an empty icon label.
    const bool hasIcon = !a_sIconHex.empty();
    engine::Text* label = Label(a_obj->transform(), "Label", a_sLabel, style_.fontSize,
                                hasIcon ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleCenter, ink, "Bold");
    if (!hasIcon) return b;
    // Leaves 64 units on the left for the icon and a margin of 12 on the right.
    label->rectTransform()->SetOffsets({64, 0}, {-12, 0});
    engine::Text* icon = Label(a_obj->transform(), "Icon", Icon(a_sIconHex), 30, engine::TextAnchor::MiddleCenter, ink, "Icons");
    // Anchored to the left edge over the full height, the icon gets a strip from 14 to 54, 40
    // units wide and ending 10 before the label starts.
    icon->rectTransform()->SetAnchors({0, 0}, {0, 1});
    icon->rectTransform()->SetOffsets({14, 0}, {54, 0});
    return b;
}

engine::Button* UiKit::IconButton(engine::SceneObject* a_obj, const std::string& a_sIconHex, ButtonKind a_kind) const {
    // A glyph alone needs a visible background, so Plain takes the panel colour here and not the
    // clear one of ButtonColour.
    engine::Image* back = Panel(a_obj, a_kind == ButtonKind::Plain ? style_.panel : ButtonColour(a_kind), style_.radius);
    auto* b = a_obj->AddComponent<engine::Button>();
    b->targetGraphic = back;
    Label(a_obj->transform(), "Icon", Icon(a_sIconHex), 38, engine::TextAnchor::MiddleCenter, ButtonTextColour(a_kind), "Icons");
    return b;
}

engine::Toggle* UiKit::Switch(engine::SceneObject* a_obj, const std::string& a_sLabel) const {
    // The 96 units kept free on the right hold the 76-wide switch and a gap of 20.
    Label(a_obj->transform(), "Label", a_sLabel, style_.fontSize, engine::TextAnchor::MiddleLeft)
        ->rectTransform()->SetOffsets({0, 0}, {-96, 0});
    // An outline keeps the switch visible while off: a soft track alone is faint on a white card.
    engine::SceneObject* track = Place("Switch", a_obj->transform(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {76, 40});
    // Radius 20 is half the height of 40, which makes the ends round.
    Panel(track, style_.textMuted, 20)->raycastTarget = false;
    engine::SceneObject* inner = Node("Back", track->transform());
    // The inset of 2 on each side lets the track show as the outline. The inner part is then 36
    // high, so its radius of 18 again gives round ends.
    inner->GetComponent<engine::RectTransform>()->SetOffsets({2, 2}, {-2, -2});
    engine::Image* back = Panel(inner, style_.panelSoft, 18);
    auto* toggle = a_obj->AddComponent<engine::Toggle>();
    toggle->targetGraphic = back;
    // The mark is a child of the track, not of the inner part, so it has the full 76 by 40 size
    // and spans the outline too.
    engine::SceneObject* markObj = Node("On", track->transform());
    engine::Image* mark = Panel(markObj, style_.accent, 20);
    mark->raycastTarget = false;
    toggle->graphic = mark;
    // The knob's x anchor is a fraction of the track's width. At 0.26 its centre is at 19.76 of
    // 76, which leaves 4.76 units to the left of the 30-wide knob; 0.74 mirrors this on the right.
    engine::SceneObject* knobObj = Place("Knob", track->transform(), {0.26f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    auto* knob = knobObj->AddComponent<engine::Image>();
    knob->sprite = scene_.Service<engine::UIResources>().CircleSprite(64);
    knob->raycastTarget = false;
    auto* look = a_obj->AddComponent<ToggleLook>();
    look->toggle = toggle;
    look->knob = knobObj->GetComponent<engine::RectTransform>();
    // The off position must equal the anchor the knob was placed with above, as a switch that
    // starts off should not shift.
    look->fKnobOffX = 0.26f;
    look->fKnobOnX = 0.74f;
    // The colour for on comes first, then the one for off: the knob is white when on and muted
    // when off.
    look->tints.push_back({knob, Color::white(), style_.textMuted});
    // The whole row takes the press, not only the small switch.
    a_obj->AddComponent<engine::Image>()->color = Color::clear();
    return toggle;
}

engine::Slider* UiKit::Slider(engine::SceneObject* a_obj, Color a_fill) const {
    engine::SceneObject* trackObj = Node("Track", a_obj->transform());
    trackObj->GetComponent<engine::RectTransform>()->SetAnchors({0, 0.5f}, {1, 0.5f});
    // Anchored to the middle line, the track is 16 units high whatever the row's height, and
    // radius 8 rounds its ends.
    trackObj->GetComponent<engine::RectTransform>()->SetOffsets({0, -8}, {0, 8});
    engine::Image* track = Panel(trackObj, style_.textMuted, 8);
    // Fades just this track's colour; the fill is a separate image and stays at full strength.
    track->color.a = 0.35f;
    engine::SceneObject* fillObj = Node("Fill", trackObj->transform());
    Panel(fillObj, a_fill, 8)->raycastTarget = false;
    // A line across the middle: the handle takes its height from its own offsets.
    engine::SceneObject* area = Node("HandleArea", a_obj->transform());
    area->GetComponent<engine::RectTransform>()->SetAnchors({0, 0.5f}, {1, 0.5f});
    // The area has no height and ends 14 units before each side, which keeps the handle's travel
    // inside the row.
    area->GetComponent<engine::RectTransform>()->SetOffsets({14, 0}, {-14, 0});
    engine::SceneObject* handleObj = Node("Handle", area->transform());
    // Added to the area's zero height, these offsets make the handle 32 units high, twice the
    // track's thickness.
    handleObj->GetComponent<engine::RectTransform>()->SetOffsets({-16, -16}, {16, 16});
    auto* handle = handleObj->AddComponent<engine::Image>();
    handle->sprite = scene_.Service<engine::UIResources>().CircleSprite(64);
    handle->color = a_fill;
    auto* s = a_obj->AddComponent<engine::Slider>();
    s->targetGraphic = handle;
    s->fillRect = fillObj->GetComponent<engine::RectTransform>();
    s->handleRect = handleObj->GetComponent<engine::RectTransform>();
    // The whole row takes presses, not only the thin track.
    auto* hit = a_obj->AddComponent<engine::Image>();
    hit->color = Color::clear();
    return s;
}

// Splits the row at 42 percent of its width: in a row 500 wide the label gets 210 and the slider
// 290. Both 0.42 anchors must change together, or the parts overlap or leave a gap.
engine::Slider* UiKit::SliderRow(engine::SceneObject* a_obj, const std::string& a_sLabel) const {
    Label(a_obj->transform(), "Label", a_sLabel, style_.fontSize, engine::TextAnchor::MiddleLeft)
        ->rectTransform()->SetAnchors({0, 0}, {0.42f, 1});
    engine::SceneObject* area = Node("Slider", a_obj->transform());
    area->GetComponent<engine::RectTransform>()->SetAnchors({0.42f, 0}, {1, 1});
    // Slider gets the right-hand area and not the whole row, so the clear image it adds for
    // presses does not cover the label.
    return Slider(area, style_.accent);
}

engine::InputField* UiKit::Field(engine::SceneObject* a_obj, const std::string& a_sPlaceholder, float a_fSize,
                                 engine::TextAnchor a_align) const {
    engine::Image* back = Panel(a_obj, style_.panelSoft, style_.radius - 6);
    engine::SceneObject* edge = Node("Edge", a_obj->transform());
    edge->GetComponent<engine::RectTransform>()->SetOffsets({0, 0}, {0, 0});
    engine::Image* line = edge->AddComponent<engine::Image>();
    line->color = style_.textMuted;
    line->raycastTarget = false;
    edge->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 0});
    edge->GetComponent<engine::RectTransform>()->SetOffsets({12, 4}, {-12, 6});
    auto* field = a_obj->AddComponent<engine::InputField>();
    field->targetGraphic = back;
    engine::Text* hint = Label(a_obj->transform(), "Placeholder", a_sPlaceholder, a_fSize, a_align, style_.textMuted);
    // The placeholder and the typed text use the same insets and alignment, so the text starts
    // where the hint stood.
    hint->rectTransform()->SetOffsets({16, 0}, {-16, 0});
    engine::Text* text = Label(a_obj->transform(), "Text", "", a_fSize, a_align, style_.text, "Bold");
    text->rectTransform()->SetOffsets({16, 0}, {-16, 0});
    text->caretColor = style_.text;
    // The field works on these two labels, so both must exist before they are assigned.
    field->textComponent = text;
    field->placeholder = hint;
    return field;
}

engine::Toggle* UiKit::Chip(engine::SceneObject* a_obj, const std::string& a_sLabel) const {
    engine::Image* back = Panel(a_obj, style_.panelSoft, style_.radius - 6);
    auto* toggle = a_obj->AddComponent<engine::Toggle>();
    toggle->targetGraphic = back;
    engine::SceneObject* markObj = Node("Chosen", a_obj->transform());
    // The mark has the same size and radius as the background, so the chosen colour covers it to
    // the corners.
    engine::Image* mark = Panel(markObj, style_.accent, style_.radius - 6);
    mark->raycastTarget = false;
    toggle->graphic = mark;
    engine::Text* label = Label(a_obj->transform(), "Label", a_sLabel, style_.smallFontSize + 2, engine::TextAnchor::MiddleCenter, "Bold");
    auto* look = a_obj->AddComponent<ToggleLook>();
    look->toggle = toggle;
    // The label takes onAccent while the accent mark is showing and the normal text colour
    // otherwise, to stay readable on both.
    look->tints.push_back({label, style_.onAccent, style_.text});
    return toggle;
}

} // namespace Verdane
