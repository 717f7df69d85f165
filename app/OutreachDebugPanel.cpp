#include "OutreachDebugPanel.h"

#include <cstdio>
#include <functional>

#include <nlohmann/json.hpp>

#include "OutreachAssembly.h"
#include "capture/NotificationManager.h"
#include "capture/RatingPrompt.h"
#include "core/DebugTools.h"
#include "core/FPSDisplay.h"
#include "core/KeyboardActions.h"
#include "core/OnScreenConsole.h"
#include "core/PopupManager.h"
#include "core/SpeedTest.h"
#include "core/TagAndLayerSearch.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/serial/NetNumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "persistence/ExternalFiles.h"
#include "ui/InfoPopup.h"
#include "ui/TutorialIconManager.h"

namespace VerdaneApp {

using nlohmann::json;
using namespace engine;
using Verdane::RectPlacement;

namespace {

// Shows the panel exactly while the settings say the debug controls are visible.
class DebugPanelSwitch : public Component {
public:
    Weak<SceneObject> panel;

protected:
    void LateUpdate() override {
        const Verdane::ExternalFiles* settings = Verdane::ExternalFiles::Instance();
        SceneObject* p = panel.Get();
        if (p && settings && p->activeSelf() != settings->bDebugUI) p->SetActive(settings->bDebugUI);
    }
};

void ToggleDebugControls() {
    if (Verdane::ExternalFiles* settings = Verdane::ExternalFiles::Instance())
        settings->SetDebugControlsVisible(!settings->bDebugUI);
}

// Two ways of writing a number as text: ours (the files' form) against the C library's.
void AuthorSpeedTest(TarnwickCore::SpeedTest& a_test, Scene& a_scene) {
    a_test.repsPerFrame = 200;
    a_test.framesToRun = 60;
    a_test.actionsOne.AddListener([&a_scene] { (void)FormatFloat(a_scene.random().Range(0.0f, 1000.0f)); });
    a_test.actionsTwo.AddListener([&a_scene] {
        char text[32];
        std::snprintf(text, sizeof text, "%.7g", static_cast<double>(a_scene.random().Range(0.0f, 1000.0f)));
    });
}

void SearchAndReport(TarnwickCore::TagAndLayerSearch& a_search) {
    a_search.Search();
    TarnwickCore::DebugTools::Log(std::to_string(a_search.tagsSearchResults.size()) + " objects with the tags, " +
                                      std::to_string(a_search.layerSearchResults.size()) + " on the layers",
                                  "Debug Note");
}

} // namespace

SceneObject* BuildDebugPanel(Scene& a_scene, Canvas& a_canvas, const json& a_layout, const Verdane::UiKit::Style& a_style,
                             GardenOutreach& a_outreach) {
    namespace Kit = Verdane::UiKit;
    const json& j = a_layout.value("debug", json::object());
    SceneObject* root = Kit::Element(a_scene, "DebugPanel", a_canvas.transform());
    root->SetActive(false); // its components wake once their fields are set, when the panel is first shown
    auto* placement = root->AddComponent<Verdane::AspectPlacement>();
    placement->landscape = Kit::Placement(j.value("landscape", json::object()), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, -20}, {460, 560}});
    placement->portrait = Kit::Placement(j.value("portrait", json::object()), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -120}, {672, 620}});
    placement->Apply();
    Kit::RoundedPanel(a_scene, root, {1, 1, 1, 0.9f}, a_style.radius);

    SceneObject* fpsArea = Kit::Element(a_scene, "FPS", root->transform());
    Kit::Apply(*fpsArea->GetComponent<RectTransform>(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-32, 32}});
    auto* fps = fpsArea->AddComponent<TarnwickCore::FPSDisplay>();
    fps->fpsDisplay = Kit::Label(a_scene, fpsArea->transform(), "Text", "FPS:", "Bold", 20, a_style.text, TextAnchor::MiddleLeft);

    auto* speed = root->AddComponent<TarnwickCore::SpeedTest>();
    AuthorSpeedTest(*speed, a_scene);
    auto* search = root->AddComponent<TarnwickCore::TagAndLayerSearch>();
    search->tagsToSearch = {"Weed", "DecorativeObject", "Leaf"};
    search->layersToSearch = 1u << 8;

    Verdane::TutorialIconManager* icons = a_outreach.tutorial.icons;
    Verdane::InfoPopup* info = a_outreach.info.popup;
    Verdane::RatingPrompt* rating = a_outreach.rating;
    Verdane::NotificationManager* notes = a_outreach.notifications;
    TarnwickCore::PopupManager* popups = a_outreach.popups.manager;
    const std::vector<std::pair<std::string, std::function<void()>>> buttons = {
        {"Restart tutorial", [] { if (auto* s = Verdane::ExternalFiles::Instance()) s->ClearTutorial(); }},
        {"Test notification", [notes] { notes->UI_NotificationTestImmediate(); }},
        {"Information", [info] { info->UI_DisplayButton(); }},
        {"Rating prompt", [rating] { rating->ShowPrompt(); }},
        {"Popup", [popups] { popups->DisplayPopup("FirstWeek", true); }},
        {"Touch icon", [icons] { icons->DebugTouch(true); }},
        {"Swipe icon", [icons] { icons->DebugSwipe(true); }},
        {"Hold icon", [icons] { icons->DebugHold(true); }},
        {"Icons off", [icons] { icons->TurnOffAllIcons(); }},
        {"Calibrate test", [speed] { speed->CallibrateOverhead(); }},
        {"Run speed test", [speed] { speed->Run(); }},
        {"Search scene", [search] { SearchAndReport(*search); }},
        {"Dev device", [] { if (auto* s = Verdane::ExternalFiles::Instance()) s->SetAsDevDevice(); }},
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        const float x = (i % 2) * 0.5f;
        const float y = -52.0f - static_cast<float>(i / 2) * 44.0f;
        RectPlacement place{{x, 1}, {x + 0.5f, 1}, {0.5f, 1}, {0, y}, {-24, 38}};
        Button* b = Kit::TextButton(a_scene, root->transform(), buttons[i].first, buttons[i].first, a_style, false, place);
        b->onClick.AddListener(buttons[i].second);
    }

    SceneObject* consoleArea = Kit::Element(a_scene, "Console", root->transform());
    auto* rect = consoleArea->GetComponent<RectTransform>();
    rect->Stretch();
    rect->SetOffsets({16, 12}, {-16, -52.0f - static_cast<float>((buttons.size() + 1) / 2) * 44.0f});
    Text* log = Kit::Label(a_scene, consoleArea->transform(), "Text", "", "Regular", 13, a_style.text, TextAnchor::LowerLeft);
    log->wrap = true;
    auto* console = consoleArea->AddComponent<TarnwickCore::OnScreenConsole>();
    console->logText = log;
    console->ShowFullConsole(true);

    SceneObject* keys = a_scene.CreateObject("DebugControls");
    auto* shortcuts = keys->AddComponent<TarnwickCore::KeyboardActions>();
    TarnwickCore::KeyAction toggle{"Debug controls", KeyCodeFromName(j.value("toggleKey", std::string("f9"))), {}};
    toggle.actions.AddListener(&ToggleDebugControls);
    shortcuts->keyActions.push_back(std::move(toggle));
    keys->AddComponent<DebugPanelSwitch>()->panel = root;
    return root;
}

} // namespace VerdaneApp
