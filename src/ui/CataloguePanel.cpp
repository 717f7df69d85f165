/*
 * Builds the catalogue panel and the small dialog about keeping a pot, and wires their components
 * together from a JSON layout. BuildCataloguePanel creates the StoreUI on an inactive object, has
 * Content, Tabs, Preview and Page fill in its fields, then activates it and adds the card
 * pictures. The preview and the pictures each get a camera rig from MakeRig on a layer of its own,
 * and hiddenLayers hands both layers to the caller as a mask. The returned structs point to the
 * parts the caller still has to reach.
 */
#include "ui/CataloguePanel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/curves/CurveJson.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIResources.h"
#include "ui/CardPictures.h"
#include "ui/CarouselCardCover.h"
#include "ui/CarouselInput.h"
#include "ui/CarouselSelection.h"
#include "ui/CarouselSettings.h"
#include "ui/ConfirmCancel.h"
#include "ui/MenuPanels.h"
#include "ui/ResponsiveRect.h"
#include "ui/StoreCard.h"
#include "ui/StoreUI.h"
#include "ui/UIScreen.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"

namespace Verdane {

using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

namespace {

std::string Label(const json& layout, const char* key, const char* fallback) {
    return UiJson::Str(UiJson::Obj(layout, "labels"), key, fallback);
}

// A missing key, a value that is not an array or one with fewer than three entries gives a default
// vector. Entries after the third are ignored, and one of the first three that is not a number
// makes get throw.
Vector3 V3(const json& j, const char* key) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() < 3) return {};
    return {j[key][0].get<float>(), j[key][1].get<float>(), j[key][2].get<float>()};
}

// Far from the garden, where no other camera looks; each rig has its own layer as well.
constexpr Vector3 kPreviewPlace{0, -20000, 0};
// 4000 units below the preview rig, so the picture camera, with default orthographic sizes of 135
// and 58, does not frame the item being previewed.
constexpr Vector3 kPicturePlace{0, -24000, 0};

// A root that is posed per item, the holder the item hangs under, and an orthographic camera
// looking at it slightly from above, drawing only the rig's layer.
engine::Camera* MakeRig(engine::Scene& scene, const char* name, Vector3 place, int layer, engine::Transform*& holder) {
    engine::SceneObject* base = scene.CreateObject(std::string(name) + "Rig");
    base->transform()->SetPosition(place);
    engine::SceneObject* root = scene.CreateObject(std::string(name) + "Root", base->transform());
    holder = scene.CreateObject(std::string(name) + "Object", root->transform())->transform();
    engine::SceneObject* camObj = scene.CreateObject(std::string(name) + "Camera", base->transform());
    camObj->transform()->SetLocalPosition({0, 175, -420});
    // From 175 up and 420 back, a view tilted 19 degrees down crosses the root's vertical axis
    // about 30 units above its origin (175 - 420 * tan 19), so an item standing on the origin sits
    // near the middle of the picture.
    camObj->transform()->SetLocalEulerAngles({19, 0, 0});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = true;
    // Hanging an item under the holder is not enough to have it drawn: its objects must be on this
    // layer too.
    cam->cullingMask = 1 << layer;
    // Zero alpha keeps the texture clear around the item, so what lies behind the picture shows
    // through.
    cam->backgroundColor = {0, 0, 0, 0};
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 2000.0f;
    cam->depth = -10.0f; // before the garden's camera, which draws into the window
    // Whoever draws with the rig has to enable its camera, so an idle rig renders nothing.
    cam->SetEnabled(false);
    return cam;
}

void Tabs(const UiKit& kit, StoreUI& store, engine::SceneObject* sheet, const json& layout) {
    engine::SceneObject* row = kit.Place("Tabs", sheet->transform(), {0.5f, 1}, {0.5f, 1}, {0, -18}, {540, 52});
    // Upright, the row leaves room for the close button at its right.
    auto* place = row->AddComponent<ResponsiveRect>();
    place->landscape = {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -18}, {540, 52}};
    // At 500 wide and 36 left of centre, the row's right edge is 214 units from the centre instead
    // of 270, which frees 56 units on that side.
    place->portrait = {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {-36, -18}, {500, 52}};
    place->Apply();
    const std::pair<const char*, const char*> names[3] = {{"decorations", "Decorations"}, {"pots", "Pots"}, {"trees", "Trees"}};
    engine::Toggle* tabs[3] = {};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* o = kit.Node(std::string(names[i].second) + "Tab", row->transform());
        auto* rt = o->GetComponent<engine::RectTransform>();
        // Each tab takes a third of the row: tab 1 runs from 1/3 to 2/3. The offsets of 4 on both
        // sides leave 8 units between neighbours.
        rt->SetAnchors({i / 3.0f, 0}, {(i + 1) / 3.0f, 1});
        rt->SetOffsets({4, 0}, {-4, 0});
        tabs[i] = kit.Chip(o, Label(layout, names[i].first, names[i].second));
    }
    store.ui_toDecoration = tabs[0], store.ui_toPots = tabs[1], store.ui_toTrees = tabs[2];
    // The listeners keep this plain pointer, so the store has to live for as long as the tabs can
    // change.
    StoreUI* s = &store;
    tabs[0]->onValueChanged.AddListener([s](bool on) { s->UI_DecorationButtonToggle(on); });
    tabs[1]->onValueChanged.AddListener([s](bool on) { s->UI_PotButtonToggle(on); });
    tabs[2]->onValueChanged.AddListener([s](bool on) { s->UI_TreeButtonToggle(on); });
}

std::shared_ptr<CarouselSettings> Settings(const json& j) {
    auto s = std::make_shared<CarouselSettings>();
    s->spaceBetweenImages = UiJson::Num(j, "spaceBetweenImages", s->spaceBetweenImages);
    s->unselectedFadeAmount = UiJson::Num(j, "unselectedFadeAmount", s->unselectedFadeAmount);
    // The key is tested first because V3 returns a default vector for a missing one, which would
    // replace the scale set in CarouselSettings.
    if (j.contains("unselectedScale")) s->unselectedScale = V3(j, "unselectedScale");
    s->cardsOnScreen = UiJson::Num(j, "cardsOnScreen", s->cardsOnScreen);
    s->cardsOnScreenPortrait = UiJson::Num(j, "cardsOnScreenPortrait", s->cardsOnScreenPortrait);
    s->lerpTime = UiJson::Num(j, "lerpTime", s->lerpTime);
    if (j.contains("lerpCurve")) s->lerpCurve = engine::CurveFromJson(j["lerpCurve"]);
    return s;
}

// One page: a clipped row the cards slide in, with arrows at its ends. Returns the card parent.
engine::Transform* Page(const UiKit& kit, engine::SceneObject* sheet, const char* name,
                        const std::shared_ptr<CarouselSettings>& settings, engine::SceneObject*& page) {
    page = kit.Node(name, sheet->transform());
    page->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 0});
    // Measured from the sheet's bottom edge, so the page is 272 units tall, from 18 to 290,
    // whatever the sheet's height.
    page->GetComponent<engine::RectTransform>()->SetOffsets({0, 18}, {0, 290});
    engine::SceneObject* view = kit.Node("ScrollView", page->transform());
    // The 84 units at each side hold an arrow button 60 wide set 14 in from the edge, with 10 to
    // spare.
    view->GetComponent<engine::RectTransform>()->SetOffsets({84, 0}, {-84, 0});
    view->AddComponent<engine::RectMask2D>();
    view->AddComponent<engine::Image>()->color = engine::Color::clear(); // drags start anywhere on the row
    engine::SceneObject* content = kit.Node("Content", view->transform());
    auto* carousel = content->AddComponent<CarouselSelection>();
    carousel->settings = settings;
    carousel->o_ScrollView = view;
    carousel->o_Content = content->GetComponent<engine::RectTransform>();
    view->AddComponent<CarouselInput>()->oCarousel = carousel;
    for (auto [side, step, icon] : {std::tuple{0.0f, -1, "e5cb"}, std::tuple{1.0f, 1, "e5cc"}}) {
        engine::SceneObject* a = kit.Place(step < 0 ? "Previous" : "Next", page->transform(), {side, 0.5f}, {side, 0.5f},
                                           {step < 0 ? 14.0f : -14.0f, 0}, {60, 60});
        engine::Button* b = kit.IconButton(a, icon, ButtonKind::Plain);
        // The step is copied by name because it comes from a structured binding, which a lambda
        // cannot capture plainly before C++20.
        b->onClick.AddListener([carousel, step = step] { carousel->UI_IncrementCurrentlySelected(step); });
    }
    return content->transform();
}

void Preview(const UiKit& kit, CataloguePanel& p, engine::SceneObject* sheet, const json& layout) {
    const json& pj = UiJson::Obj(layout, "preview");
    const Vector2 target = UiJson::V2(pj, "target", {768, 576});
    engine::Transform* holder = nullptr;
    engine::Camera* cam = MakeRig(kit.scene(), "Preview", kPreviewPlace, StoreUI::kPreviewLayer, holder);
    // The store owns the texture; the camera takes a plain pointer to it and the preview's sprite
    // is made from it, so it must not be replaced without updating both.
    p.store->oPreviewTarget = std::make_unique<engine::RenderTarget>(static_cast<int>(target.x), static_cast<int>(target.y));
    cam->targetTexture = p.store->oPreviewTarget.get();
    p.previewCamera = cam;
    engine::SceneObject* area = kit.Node("Preview", sheet->transform());
    auto* place = area->AddComponent<ResponsiveRect>();
    // The width follows the texture: 768 * 0.62 is about 476 units. The height is the sheet's less
    // 424, and moving it up by 128 leaves 340 units free below, for the page and the item's name,
    // and 84 above, for the tabs. Upright, the same sums give 400 below and 100 above.
    place->landscape = {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 128}, {target.x * 0.62f, -424}};
    place->portrait = {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 150}, {target.x * 0.85f, -500}};
    place->Apply();
    p.preview = area->AddComponent<engine::Image>();
    p.preview->sprite = kit.scene().Service<engine::UIResources>().AddRenderTarget(*p.store->oPreviewTarget);
    p.preview->preserveAspect = true;
    // Presses on the picture go through to whatever lies behind it.
    p.preview->raycastTarget = false;
    engine::SceneObject* name = kit.Place("ItemName", sheet->transform(), {0.5f, 0}, {0.5f, 0}, {0, 294}, {640, 44});
    p.store->ui_tSelectedName = kit.Label(name->transform(), "Text", "", kit.style().headingSize - 4, TextAnchor::MiddleCenter, "Bold");
    p.store->tPreviewObject = holder;
    p.store->cPreviewCamera = cam;
    p.store->PotPrevieOrthoSize = UiJson::Num(pj, "potOrthoSize", p.store->PotPrevieOrthoSize);
    p.store->DecorationPreviewOrthoSize = UiJson::Num(pj, "decorationOrthoSize", p.store->DecorationPreviewOrthoSize);
    p.store->fPreviewTurnSpeed = UiJson::Num(pj, "turnSpeed", p.store->fPreviewTurnSpeed);
}

void Content(StoreUI& store, const json& layout) {
    // Entries of the wrong type are skipped here and in the loop below, so one bad value does not
    // stop the rest from loading.
    for (const auto& [id, name] : UiJson::Obj(layout, "names").items())
        if (name.is_string()) store.m_oCaptions[id] = name.get<std::string>();
    for (const auto& [id, hours] : UiJson::Obj(layout, "unlockHours").items())
        if (hours.is_number()) store.m_oUnlockHours[id] = hours.get<double>();
    store.sLockedFormat = Label(layout, "lockedAt", "Unlocks at %d days");
    const json& tree = UiJson::Obj(layout, "treePreview");
    store.oTreePreviewPose = {UiJson::Num(tree, "scale", 40.0f), V3(tree, "rotation"), V3(tree, "offset")};
}

void Pictures(const UiKit& kit, CataloguePanel& p) {
    engine::Transform* holder = nullptr;
    engine::Camera* cam = MakeRig(kit.scene(), "CardPicture", kPicturePlace, CardPictures::kLayer, holder);
    // Placed on the store's own object, so its Update runs only while that object is active.
    p.pictures = p.store->gameObject()->AddComponent<CardPictures>();
    p.pictures->oStoreUI = p.store;
    p.pictures->oCamera = cam;
    p.pictures->tHolder = holder;
}

} // namespace

CataloguePanel BuildCataloguePanel(const UiKit& kit, engine::Transform* canvas, const json& layout, int& hiddenLayers) {
    const UiStyle& st = kit.style();
    CataloguePanel p;
    p.screen = MakeScreen(kit, canvas, "StorePanel", layout);
    engine::SceneObject* sheet = kit.Node("Sheet", p.screen->transform());
    sheet->GetComponent<engine::RectTransform>()->SetOffsets({20, 20}, {-20, -20});
    // Opaque: the garden behind would muddle the cards, and its tree would ghost behind the preview.
    engine::Color sheetColour = st.panel;
    sheetColour.a = 1.0f;
    kit.Panel(sheet, sheetColour, st.radius + 8);

    // Inactive until every field is set: its creation loads the cards.
    engine::SceneObject* storeObj = kit.scene().CreateObject("Store", p.screen->transform());
    storeObj->SetActive(false);
    storeObj->AddComponent<engine::RectTransform>()->Stretch();
    p.store = storeObj->AddComponent<StoreUI>();
    p.store->oScreen = p.screen;
    Content(*p.store, layout);
    p.store->oStoreCardTemplate = StoreCardTemplate(kit, layout);
    Tabs(kit, *p.store, sheet, layout);
    engine::SceneObject* close = kit.Place("CloseButton", sheet->transform(), {1, 1}, {1, 1}, {-18, -14}, {60, 60});
    p.close = kit.IconButton(close, "e5cd", ButtonKind::Plain);
    p.store->oCloseButton = close;
    engine::SceneObject* heading = kit.Place("Heading", sheet->transform(), {0.5f, 1}, {0.5f, 1}, {0, -24}, {700, 44});
    p.heading = kit.Label(heading->transform(), "Text", "", st.headingSize - 4, TextAnchor::MiddleCenter, "Bold");
    p.store->ui_tHeading = p.heading;
    p.store->sChooseTreeText = Label(layout, "chooseTree", "Choose a tree to plant");
    Preview(kit, p, sheet, layout);

    // The three pages share this one object, so a change made to it later shows in all of their
    // carousels.
    std::shared_ptr<CarouselSettings> settings = Settings(UiJson::Obj(layout, "carousel"));
    engine::SceneObject* page = nullptr;
    p.store->tDecorationCardParent = Page(kit, sheet, "DecorationOptions", settings, page);
    // Page hands back its root through this variable, which has to be stored before the next call
    // overwrites it.
    p.store->oDecorationOptions = page;
    p.store->tPotCardParent = Page(kit, sheet, "PotOptions", settings, page);
    p.store->oPotOptions = page;
    p.store->tTreeCardParent = Page(kit, sheet, "TreeOptions", settings, page);
    p.store->oTreeOptions = page;
    // Anything the store needs for loading its cards has to be assigned above this line.
    storeObj->SetActive(true);
    Pictures(kit, p);
    // Replaces the caller's value instead of adding to it. Cameras that should not show the items
    // posed in the two rigs have to leave these layers out of their masks.
    hiddenLayers = (1 << StoreUI::kPreviewLayer) | (1 << CardPictures::kLayer);
    return p;
}

ConfirmPotPanel BuildConfirmPotPanel(const UiKit& kit, engine::Transform* canvas, const json& layout) {
    const UiStyle& st = kit.style();
    ConfirmPotPanel p;
    p.screen = MakeScreen(kit, canvas, "ConfirmCancelPanel", layout);
    engine::SceneObject* card = kit.Place("ConfirmCard", p.screen->transform(), {0.5f, 0}, {0.5f, 0}, {0, 28}, {560, 150});
    kit.Panel(card, st.panel, st.radius + 6);
    engine::SceneObject* title = kit.Row("Title", card->transform(), st.padding - 6, 40);
    kit.Label(title->transform(), "Text", Label(layout, "keepPot", "Keep this pot?"), st.fontSize + 2, TextAnchor::MiddleCenter, "Bold");
    // Anchored at the card's centre with its pivot on its left edge, while the other button
    // mirrors it. The two stand 16 units apart and reach 248 units to each side, inside the card's
    // half width of 280.
    engine::SceneObject* keep = kit.Place("KeepButton", card->transform(), {0.5f, 0}, {0, 0}, {8, st.padding}, {240, st.rowHeight});
    p.keep = kit.TextButton(keep, Label(layout, "keep", "Keep it"), "e5ca", ButtonKind::Primary);
    engine::SceneObject* back = kit.Place("PutBackButton", card->transform(), {0.5f, 0}, {1, 0}, {-8, st.padding}, {240, st.rowHeight});
    p.putBack = kit.TextButton(back, Label(layout, "putBack", "Put it back"), "e166", ButtonKind::Secondary);
    p.dialog = card->AddComponent<ConfirmCancel>();
    p.dialog->oThisScreen = p.screen;
    // The listeners capture this copy of the pointer because p is a local variable and a reference
    // to it would not outlast the return.
    ConfirmCancel* d = p.dialog;
    p.keep->onClick.AddListener([d] { d->UI_Confirm(); });
    p.putBack->onClick.AddListener([d] { d->UI_Cancel(); });
    return p;
}

} // namespace Verdane
