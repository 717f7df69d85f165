/*
 * Builds the save slot screen and the delete confirmation, and wires their controls to LoadScreen
 * and DeleteSaveScreen. The slot panel has to be built first, because the delete panel takes its
 * LoadScreen by reference and the two are then linked in both directions. Texts and several sizes
 * come from the layout, with fallbacks given here.
 */
#include "ui/SaveSlotPanels.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "ui/DeleteSaveScreen.h"
#include "ui/EditTreeName.h"
#include "ui/LoadScreen.h"
#include "ui/MenuPanels.h"
#include "ui/SaveSlotCircleController.h"
#include "ui/UIScreen.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"

namespace Verdane {

using engine::TextAnchor;
using nlohmann::json;

namespace {

// Button and field texts sit together under "labels" in the layout; the fallback serves when one
// is absent.
std::string Text(const json& layout, const char* key, const char* fallback) {
    return UiJson::Str(UiJson::Obj(layout, "labels"), key, fallback);
}

// One slot marker: a disc that keeps its roundness in whatever share of the row it gets.
engine::Template MarkerTemplate(engine::Color colour) {
    engine::Template t;
    t.name = "SlotMarker";
    t.path = "UI/SlotMarker";
    // The colour is captured by value because the builder runs later, each time GenerateCircles
    // makes a marker.
    t.build = [colour](engine::Scene& scene, engine::Transform* parent) {
        engine::SceneObject* o = scene.CreateObject("SlotMarker", parent);
        o->AddComponent<engine::RectTransform>();
        auto* img = o->AddComponent<engine::Image>();
        img->sprite = scene.Service<engine::UIResources>().CircleSprite(64);
        img->preserveAspect = true;
        img->color = colour;
        // Markers are only a display, so they take no pointer hits.
        img->raycastTarget = false;
        return o;
    };
    return t;
}

// Needs p.screen and p.loadScreen. The three rows are stacked from the top by fixed offsets: the
// name covers 32 to 108, the age 116 to 154 and the markers 166 to 192. A taller nameSize in the
// layout would run into the age unless the offsets below it move too.
void NameAndMarkers(const UiKit& kit, SaveSlotPanel& p, const json& layout) {
    const UiStyle& st = kit.style();
    engine::Transform* root = p.screen->transform();
    engine::SceneObject* name = kit.Place("TreeName", root, {0.5f, 1}, {0.5f, 1}, {0, -32}, UiJson::V2(layout, "nameSize", {560, 76}));
    engine::InputField* field = kit.Field(name, Text(layout, "namePlaceholder", "Name your tree"), 38, TextAnchor::MiddleCenter);
    kit.Label(name->transform(), "EditIcon", UiKit::Icon("e3c9"), 28, TextAnchor::MiddleRight, st.textMuted, "Icons")
        ->rectTransform()->SetOffsets({0, 0}, {-18, 0});
    p.nameEditor = name->AddComponent<EditTreeName>();
    p.nameEditor->oTreeNameField = field;
    // Has to follow the assignment of oTreeNameField, the field it binds.
    p.nameEditor->BindField();
    // The editor and the load screen work on the same input field.
    p.loadScreen->oTreeNameField = field;

    engine::SceneObject* ageBack = kit.Place("TreeAge", root, {0.5f, 1}, {0.5f, 1}, {0, -116}, {300, 38});
    kit.Panel(ageBack, st.panel, 19);
    p.age = kit.Label(ageBack->transform(), "Text", "", st.smallFontSize + 1, TextAnchor::MiddleCenter, st.textMuted);

    engine::SceneObject* row = kit.Place("SlotMarkers", root, {0.5f, 1}, {0.5f, 1}, {0, -166}, UiJson::V2(layout, "markersSize", {200, 26}));
    // The row stays empty until GenerateCircles is called with a slot count.
    p.circles = row->AddComponent<SaveSlotCircleController>();
    p.circles->oCircleTemplate = MarkerTemplate(st.accent);
    p.circles->fUnselectedScale = UiJson::Num(layout, "unselectedScale", 0.6f);
    p.circles->fUnselectedAlpha = UiJson::Num(layout, "unselectedAlpha", 0.45f);
    p.loadScreen->oSaveSlotCircles = p.circles;
}

// Listeners capture the LoadScreen pointer and not p, which refers to a local of
// BuildSaveSlotPanel. The arrows are also handed to the load screen, so it can reach them itself.
void Buttons(const UiKit& kit, SaveSlotPanel& p, const json& layout) {
    engine::Transform* root = p.screen->transform();
    LoadScreen* screen = p.loadScreen;
    const engine::Vector2 arrow = UiJson::V2(layout, "arrowSize", {88, 88});
    p.left = kit.IconButton(kit.Place("LeftButton", root, {0, 0.5f}, {0, 0.5f}, {36, 0}, arrow), "e5cb", ButtonKind::Plain);
    p.right = kit.IconButton(kit.Place("RightButton", root, {1, 0.5f}, {1, 0.5f}, {-36, 0}, arrow), "e5cc", ButtonKind::Plain);
    p.left->onClick.AddListener([screen] { screen->UI_LeftButton(); });
    p.right->onClick.AddListener([screen] { screen->UI_RightButton(); });
    screen->oLeftButton = p.left;
    screen->oRightButton = p.right;
    engine::SceneObject* play = kit.Place("PlayButton", root, {0.5f, 0}, {0.5f, 0}, {0, 36}, UiJson::V2(layout, "playSize", {320, 76}));
    p.play = kit.TextButton(play, Text(layout, "play", "Play"), "e037", ButtonKind::Primary);
    p.play->onClick.AddListener([screen] { screen->UI_PlayButton(); });
    // Anchored at the centre but with its pivot at the lower left, so its left edge is 184 right
    // of the middle. The default play button ends at 160, which leaves a gap of 24; a playSize
    // wider than 368 would overlap it.
    engine::SceneObject* remove = kit.Place("DeleteButton", root, {0.5f, 0}, {0, 0}, {184, 36}, {76, 76});
    p.remove = kit.IconButton(remove, "e872", ButtonKind::Plain);
    p.remove->onClick.AddListener([screen] { screen->UI_DeleteButton(); });
}

} // namespace

SaveSlotPanel BuildSaveSlotPanel(const UiKit& kit, engine::Transform* canvas, const json& layout) {
    SaveSlotPanel p;
    p.screen = MakeScreen(kit, canvas, "SaveSlotPanel", layout);
    // Goes on the screen's own object and must exist before the two helpers, which both use
    // p.loadScreen.
    p.loadScreen = p.screen->gameObject()->AddComponent<LoadScreen>();
    NameAndMarkers(kit, p, layout);
    Buttons(kit, p, layout);
    return p;
}

// The deleter keeps a pointer to loadScreen, so that component has to outlive this panel.
DeleteSavePanel BuildDeleteSavePanel(const UiKit& kit, engine::Transform* canvas, const json& layout, LoadScreen& loadScreen) {
    const UiStyle& st = kit.style();
    DeleteSavePanel p;
    p.screen = MakeScreen(kit, canvas, "DeleteSavePanel", layout);
    engine::SceneObject* card = kit.Place("DeleteCard", p.screen->transform(), {0.5f, 0}, {0.5f, 0}, {0, 36},
                                          UiJson::V2(layout, "cardSize", {600, 236}));
    kit.Panel(card, st.panel, st.radius + 6);
    engine::SceneObject* title = kit.Row("Title", card->transform(), st.padding, 40);
    kit.Label(title->transform(), "Text", Text(layout, "deleteTitle", "Slide all the way to delete this tree"), st.fontSize,
              TextAnchor::MiddleCenter, "Bold");
    // Starts 52 below the title's own offset: 40 for the title's height and 12 between them.
    engine::SceneObject* sliderRow = kit.Row("DeleteSlider", card->transform(), st.padding + 52, 64);
    engine::Image* track = kit.Panel(sliderRow, st.panelSoft, 32);
    // The track is only the picture behind the slider, so it takes no pointer hits.
    track->raycastTarget = false;
    p.slider = kit.Slider(sliderRow, st.danger);
    p.slider->minValue = 0.0f;
    p.slider->maxValue = 1.0f;
    // The handle is looked up by name among the children that kit.Slider creates, so this must
    // come after that call. The results are used unchecked: renaming HandleArea or Handle in the
    // kit breaks this code.
    kit.Label(sliderRow->transform()->Find("HandleArea")->Find("Handle"), "Icon", UiKit::Icon("e872"), 20,
              TextAnchor::MiddleCenter, st.onDanger, "Icons");
    // Extends the handle 26 past its anchors on every side, giving the icon a 52 unit square when
    // the anchors meet in a point.
    sliderRow->transform()->Find("HandleArea")->Find("Handle")->gameObject()->GetComponent<engine::RectTransform>()
        ->SetOffsets({-26, -26}, {26, 26});
    p.deleter = sliderRow->AddComponent<DeleteSaveScreen>();
    p.deleter->o_DeleteSlider = p.slider;
    p.deleter->oLoadScreen = &loadScreen;
    engine::SceneObject* cancel = kit.Place("CancelButton", card->transform(), {0.5f, 0}, {0.5f, 0}, {0, st.padding}, {240, 56});
    p.cancel = kit.TextButton(cancel, Text(layout, "keep", "Keep it"), "e5cd", ButtonKind::Secondary);
    // The other half of the link: the load screen gets the screen to open, as the deleter got the
    // load screen above.
    loadScreen.oDeleteSaveScreen = p.screen;
    return p;
}

} // namespace Verdane
