// Layout against the window, hit testing, and group inheritance.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIDrawList.h"

using namespace engine;
using uitest::UiScene;

namespace {
// Compares edges in screen pixels, counted from the lower left of the window, to within a
// thousandth of a pixel.
void ExpectRect(const UIRect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.xMin, x0, 1e-3f);
    EXPECT_NEAR(r.yMin, y0, 1e-3f);
    EXPECT_NEAR(r.xMax, x1, 1e-3f);
    EXPECT_NEAR(r.yMax, y1, 1e-3f);
}
} // namespace

// The second case doubles both sides, so the scale is 2: the badge's right edge is 2560 - 20 * 2 =
// 2520 and its left edge 2520 - 200 * 2 = 2120. In the third the ratios are 720/1280 and 1280/720,
// whose logarithms cancel, so the scale is 1 although the window has another shape.
TEST(UiLayout, AnchoredPanelsFollowTheWindowAtTwoSizes) {
    struct Case {
        int w, h;
        float scale;
        UIRect corner, strip, child;
    };
    // Scale blends log2 of the width and height ratios half and half against 1280x720.
    const Case cases[] = {
        {1280, 720, 1.0f, {1060, 600, 1260, 700}, {10, 0, 1270, 80}, {1070, 610, 1110, 650}},
        {2560, 1440, 2.0f, {2120, 1200, 2520, 1400}, {20, 0, 2540, 160}, {2140, 1220, 2220, 1300}},
        {720, 1280, 1.0f, {500, 1160, 700, 1260}, {10, 0, 710, 80}, {510, 1170, 550, 1210}},
    };
    for (const Case& c : cases) {
        UiScene ui(c.w, c.h);
        // Top-right corner badge 200x100, inset 20 units, pivot at its top-right.
        RectTransform* corner = ui.Panel("Corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
        // Bottom strip stretched across with 10-unit margins, 80 high.
        RectTransform* strip = ui.Panel("Strip", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80});
        // Replaces the position and size given above. Each offset is measured from its own anchor,
        // so the right edge stays 10 units inside the window at any width: 1280 - 10 = 1270, or
        // 720 - 10 = 710.
        strip->SetOffsets({10, 0}, {-10, 80});
        RectTransform* child = ui.Box("Child", corner->transform(), 10, 10, 40, 40);
        // The constructor's frame ran before these elements existed, so their rectangles have to
        // be worked out now.
        ui.canvas->Layout();
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), c.scale);
        ExpectRect(corner->screenRect(), c.corner.xMin, c.corner.yMin, c.corner.xMax, c.corner.yMax);
        ExpectRect(strip->screenRect(), c.strip.xMin, c.strip.yMin, c.strip.xMax, c.strip.yMax);
        ExpectRect(child->screenRect(), c.child.xMin, c.child.yMin, c.child.xMax, c.child.yMax);
    }
}

// Matching a 1000x1000 window against 1280x720 would give about 1.04, so neither expected scale
// can come from the mode that the fixture sets up.
TEST(UiLayout, ScaleModesFollowDpiOrStayFixed) {
    UiScene ui(1000, 1000);
    CanvasScaler* s = ui.canvas->GetComponent<CanvasScaler>();
    s->uiScaleMode = CanvasScaler::ScaleMode::ConstantPhysicalSize;
    // A scale of 2 at 192 dpi corresponds to 96 dpi for a scale of 1.
    ui.scene.screen().dpi = 192;
    ui.canvas->Layout();
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 2.0f);
    s->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s->scaleFactor = 1.5f;
    ui.canvas->Layout();
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 1.5f);
}

TEST(UiLayout, TransformScaleAndMoveApplyToTheElementAndItsChildren) {
    UiScene ui;
    RectTransform* p = ui.Box("P", nullptr, 100, 100, 100, 100);
    RectTransform* c = ui.Box("C", p->transform(), 10, 10, 20, 20);
    p->pivot = {0, 0};
    // Scaling happens about the pivot, here the lower left corner, so that corner stays at 100 and
    // the far one moves to 100 + 100 * 2 = 300. The child's offset and size both double: it starts
    // at 100 + 10 * 2 = 120 and is 40 wide.
    p->transform()->SetLocalScale({2, 2, 1});
    ui.canvas->Layout();
    ExpectRect(p->screenRect(), 100, 100, 300, 300);
    ExpectRect(c->screenRect(), 120, 120, 160, 160);
}

TEST(UiHitTest, OverlappingPanelsNearestFirstAndBlockingRules) {
    UiScene ui;
    RectTransform* back = ui.Box("Back", nullptr, 0, 0, 300, 300);
    RectTransform* front = ui.Box("Front", nullptr, 100, 100, 300, 300);
    ui.canvas->Layout();
    // Lists the hit objects from nearest to farthest. It does no layout of its own, so each change
    // to the scene below is followed by a layout before the next call.
    auto names = [&](Vector2 p) {
        std::vector<std::string> out;
        for (const UIRaycastResult& r : ui.events->HitTestAll(p)) out.push_back(r.gameObject->name());
        return out;
    };
    EXPECT_EQ(names({150, 150}), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(names({50, 50}), (std::vector<std::string>{"Back"}));
    // Right of Back, which ends at x = 300, and below Front, which starts at y = 100.
    EXPECT_TRUE(names({350, 50}).empty());
    EXPECT_FALSE(ui.events->IsPointerOverUIAt({350, 50}));

    // A later sibling index draws and hits on top.
    front->transform()->SetAsFirstSibling();
    ui.canvas->Layout();
    EXPECT_EQ(names({150, 150}), (std::vector<std::string>{"Back", "Front"}));

    // A group that does not block lets the pointer through, however opaque it is.
    front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // The two elements are taken out of the hit test by different means: Front by its group, Back
    // by its own image.
    back->GetComponent<Image>()->raycastTarget = false;
    ui.canvas->Layout();
    EXPECT_TRUE(names({150, 150}).empty());

    // A second canvas with a higher sorting order is hit before the first.
    SceneObject* top = ui.scene.CreateObject("TopCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    ui.Box("Popup", top->transform(), 0, 0, 1280, 720);
    back->GetComponent<Image>()->raycastTarget = true;
    // Both canvases need a layout now, and the first one's own Layout is not asked for the second.
    Canvas::LayoutAll(ui.scene);
    // Front is still let through by its group, so only Back is found beneath the popup.
    EXPECT_EQ(names({150, 150}), (std::vector<std::string>{"Popup", "Back"}));
}

TEST(UiHitTest, MaskClipsChildrenForDrawingAndHits) {
    UiScene ui;
    RectTransform* view = ui.Box("View", nullptr, 0, 0, 100, 100);
    // Keeps View itself out of the results, so that the count of one below can only be Item.
    view->GetComponent<Image>()->raycastTarget = false;
    view->gameObject()->AddComponent<RectMask2D>();
    ui.Box("Item", view->transform(), 50, 50, 200, 200);
    ui.canvas->Layout();
    // Item spans 50 to 250 both ways but shows only up to the mask's edge at 100. The point (75,
    // 75) lies in the visible part, while (150, 150) is inside Item yet outside View.
    EXPECT_EQ(ui.events->HitTestAll({75, 75}).size(), 1u);
    EXPECT_TRUE(ui.events->HitTestAll({150, 150}).empty());
    UIDrawList list;
    Canvas::BuildDrawList(ui.scene, list);
    // Asserted rather than expected, because back() on an empty list would be undefined. Item is
    // drawn after its parent, so the last command is the one that must carry the clip.
    ASSERT_GE(list.commands().size(), 2u);
    EXPECT_TRUE(list.commands().back().clipped);
    EXPECT_EQ(list.commands().back().clip, (UIRect{0, 0, 100, 100}));
}

TEST(UiGroups, OpacityMultipliesAndInteractableIsInherited) {
    UiScene ui;
    RectTransform* outer = ui.Box("Outer", nullptr, 0, 0, 100, 100);
    RectTransform* inner = ui.Box("Inner", outer->transform(), 0, 0, 50, 50);
    RectTransform* leaf = ui.Box("Leaf", inner->transform(), 0, 0, 10, 10);
    // Leaf has no group of its own, so what is read there comes wholly from the two groups above
    // it: 0.5 * 0.5 = 0.25.
    CanvasGroup* g1 = outer->gameObject()->AddComponent<CanvasGroup>();
    CanvasGroup* g2 = inner->gameObject()->AddComponent<CanvasGroup>();
    g1->alpha = 0.5f;
    g2->alpha = 0.5f;
    g1->interactable = false;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf->gameObject()), 0.25f);
    EXPECT_FALSE(CanvasGroup::InteractableAt(leaf->gameObject()));

    UIDrawList list;
    Canvas::BuildDrawList(ui.scene, list);
    ASSERT_EQ(list.quadCount(), 3u);
    EXPECT_EQ(list.vertices()[0].color.a, 128); // outer: 0.5
    // Each quad has four vertices and parents come first, so leaf, the third quad, starts at index
    // 8. Alpha is rounded to a byte: 0.25 * 255 = 63.75 gives 64, and 0.5 * 255 = 127.5 gives 128.
    EXPECT_EQ(list.vertices()[8].color.a, 64);  // leaf: 0.25

    // Ignoring parents starts afresh for everything below.
    g2->ignoreParentGroups = true;
    // Only the inner group counts now: its own 0.5, and its interactable flag, which was never
    // switched off.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf->gameObject()), 0.5f);
    EXPECT_TRUE(CanvasGroup::InteractableAt(leaf->gameObject()));

    // A fully transparent group draws nothing but still takes hits while it blocks.
    g1->alpha = 0.0f;
    g2->ignoreParentGroups = false;
    Canvas::BuildDrawList(ui.scene, list);
    // The same list is used again and has to come out empty, so a build replaces the earlier quads
    // and does not add to them.
    EXPECT_EQ(list.quadCount(), 0u);
    EXPECT_EQ(ui.events->HitTestAll({5, 5}).size(), 3u);
}

TEST(UiImage, SlicedAndFilledGeometry) {
    UiScene ui;
    RectTransform* rt = ui.Box("Panel", nullptr, 0, 0, 200, 100);
    Image* img = rt->GetComponent<Image>();
    img->sprite = ui.scene.Service<UIResources>().RoundedRectSprite(12);
    img->type = Image::Type::Sliced;
    UIDrawList list;
    Canvas::BuildDrawList(ui.scene, list);
    // Three columns by three rows. The columns split at x = 12 and at 200 - 12 = 188, which the
    // first and last quads show.
    ASSERT_EQ(list.quadCount(), 9u);
    EXPECT_FLOAT_EQ(list.vertices()[1].x, 12.0f); // corner keeps its radius at any panel size
    EXPECT_FLOAT_EQ(list.vertices().back().x, 188.0f);

    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 0.25f;
    Canvas::BuildDrawList(ui.scene, list);
    ASSERT_EQ(list.quadCount(), 1u);
    // A quarter of the 200 wide panel.
    EXPECT_FLOAT_EQ(list.vertices()[1].x, 50.0f);

    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount = 0.0f;
    Canvas::BuildDrawList(ui.scene, list);
    // An empty fill leaves no triangles at all, so the indices are checked here.
    EXPECT_TRUE(list.indices().empty());
    img->fillAmount = 0.5f;
    Canvas::BuildDrawList(ui.scene, list);
    // Half a turn clockwise from the bottom ends at the top, having swept the left half.
    float minX = 1e9f, maxX = -1e9f;
    // The start values lie far outside the panel, so the first vertex replaces both. The panel is
    // 200 wide, which puts the edge of its left half at 100.
    for (const UIVertex& v : list.vertices()) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    EXPECT_NEAR(minX, 0.0f, 1e-3f);
    EXPECT_NEAR(maxX, 100.0f, 1e-3f);
}
