// The decoration controls in the assembled garden, landscape and portrait: the lock button stands
// where its content puts it, clear of the HUD's buttons and of the settings panel, and no label of
// the settings panel is cut (a word too long for its button breaks between letters and loses its
// tail).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GardenTestScene.h"
#include "app/DecorationAssembly.h"
#include "decoration/DecorationManager.h"
#include "decoration/DecorationSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIResources.h"

namespace {

using engine::UIRect;

UIRect RectOf(const engine::Component* a_c) {
    const auto* rt = a_c ? a_c->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->screenRect() : UIRect{};
}

bool Overlap(const UIRect& a, const UIRect& b) {
    return !a.Empty() && !b.Empty() && !a.Intersect(b).Empty();
}

bool Inside(const UIRect& a_r, float a_fW, float a_fH) {
    return a_r.xMin >= 0 && a_r.yMin >= 0 && a_r.xMax <= a_fW && a_r.yMax <= a_fH;
}

// Every label under a_root that is cut: wider than its rectangle with no space to wrap at, or laid
// out past its rectangle's edges.
std::vector<std::string> CutLabels(engine::Scene& a_scene, engine::SceneObject* a_root, float a_fScale) {
    std::vector<std::string> cut;
    auto& res = a_scene.Service<engine::UIResources>();
    for (engine::Text* t : a_root->GetComponentsInChildren<engine::Text>(true)) {
        if (!t->gameObject()->activeInHierarchy() || t->text.empty() || t->font == "Icons")
            continue;
        const UIRect r = RectOf(t);
        const float width = t->PreferredSize(res).x * a_fScale;
        const bool unbreakable = t->text.find(' ') == std::string::npos;
        bool outside = false;
        for (const engine::Text::PlacedGlyph& g : t->LayoutGlyphs(res))
            outside = outside || g.rect.xMin < -1.0f || g.rect.xMax > r.width() + 1.0f ||
                      g.rect.yMin < -1.0f || g.rect.yMax > r.height() + 1.0f;
        if ((unbreakable && width > r.width() + 1.0f) || outside)
            cut.push_back(t->text);
    }
    return cut;
}

} // namespace

TEST(DecorationControls, TheLockButtonIsClearOfTheHudAndThePanelAndNoLabelOfThePanelIsCut) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Resources resources;
        engine::InputState input;
        std::unique_ptr<engine::Scene> scene;
        VerdaneApp::GardenScene garden =
            garden_test::OpenGarden(scene, resources, input, {}, [w, h](engine::Scene& s) {
                s.screen().width = w;
                s.screen().height = h;
            });
        garden_test::SkipTutorial(*scene);
        // The new tree's waiting days played back: the HUD takes presses again.
        garden_test::StepFrames(*scene, input, 12);
        garden.hud.hud.fastGrowthButton->Press();
        garden_test::StepFrames(*scene, input, 105);
        const engine::Template* lantern = resources.LoadTemplate("Prefabs/Decorations/StoneLantern");
        ASSERT_NE(lantern, nullptr);
        Verdane::Decoration* placed = garden.decorations.manager->PlaceDecoration(*lantern);
        garden.decorations.settings->TurnOn(placed);
        garden_test::StepFrames(*scene, input, 20);
        engine::Canvas::LayoutAll(*scene);

        // The lock button shows once a decoration stands on the soil.
        engine::Toggle* lock = garden.decorations.lockToggle;
        ASSERT_NE(lock, nullptr);
        ASSERT_GT(lock->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
        const UIRect lockRect = RectOf(lock);
        EXPECT_TRUE(Inside(lockRect, w, h));
        const Verdane::Hud& hud = garden.hud.hud;
        for (const engine::Component* c : std::initializer_list<const engine::Component*>{
                 hud.menuButton, hud.decorateButton, hud.undoButton, hud.growToggle, hud.pruneToggle,
                 hud.waterToggle})
            EXPECT_FALSE(Overlap(lockRect, RectOf(c))) << c->gameObject()->name();

        const float scale = hud.canvas->scaleFactor();
        engine::SceneObject* settings = garden.decorations.settings->gameObject();
        EXPECT_TRUE(Inside(RectOf(garden.decorations.settings), w, h));
        EXPECT_FALSE(Overlap(lockRect, RectOf(garden.decorations.settings)));
        EXPECT_EQ(CutLabels(*scene, settings, scale), std::vector<std::string>{});
    }
}
