/*
 * Builds a card of developer tools that starts inactive, and a separate object that decides when
 * it shows. That second object holds the key shortcut and the switch, so neither depends on the
 * card being active. The key asks the settings for the opposite of bDebugUI, and the switch then
 * brings the card's active state in line with that flag. The buttons call straight into the
 * outreach parts, whose pointers are copied while the panel is built.
 */
#include "OutreachDebugPanel.h"

#include <cstdio>
#include <functional>

#include <nlohmann/json.hpp>

#include "OutreachAssembly.h"
#include "capture/NotificationManager.h"
#include "capture/RatingPrompt.h"
#include "core/logging/DebugTools.h"
#include "core/logging/FPSDisplay.h"
#include "core/components/KeyboardActions.h"
#include "core/logging/OnScreenConsole.h"
#include "core/popups/PopupManager.h"
#include "core/logging/SpeedTest.h"
#include "core/logging/TagAndLayerSearch.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/serial/NetNumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "persistence/ExternalFiles.h"
#include "ui/InfoPopup.h"
#include "ui/TutorialIconManager.h"
#include "ui/TutorialPanel.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"

namespace VerdaneApp {

using nlohmann::json;
using namespace engine;

namespace {

// Shows the panel exactly while the settings say the debug controls are visible.
class DebugPanelSwitch : public Component {
public:
    // Held weakly: once the panel is destroyed, Get gives null and the switch does nothing.
    Weak<SceneObject> panel;

protected:
    // Compares the state each time and calls SetActive only on a difference. The panel therefore
    // also follows a change of the flag that did not come from the key.
    void LateUpdate() override {
        const Verdane::ExternalFiles* settings = Verdane::ExternalFiles::Instance();
        SceneObject* p = panel.Get();
        if (p && settings && p->activeSelf() != settings->bDebugUI) p->SetActive(settings->bDebugUI);
    }
};

// Changes only the setting and leaves the panel to DebugPanelSwitch. Without a settings instance
// the key does nothing.
void ToggleDebugControls() {
    if (Verdane::ExternalFiles* settings = Verdane::ExternalFiles::Instance())
        settings->SetDebugControlsVisible(!settings->bDebugUI);
}

// Two ways of writing a number as text: ours (the files' form) against the C library's.
void AuthorSpeedTest(TarnwickCore::SpeedTest& a_test, Scene& a_scene) {
    a_test.repsPerFrame = 200;
    a_test.framesToRun = 60;
    // Both actions draw a number from the same range, so the cost of the draw is on both sides and
    // the difference comes from the formatting. The draws use the scene's own generator, so
    // running the test advances its sequence.
    a_test.actionsOne.AddListener([&a_scene] { (void)FormatFloat(a_scene.random().Range(0.0f, 1000.0f)); });
    a_test.actionsTwo.AddListener([&a_scene] {
        // Seven significant digits with sign, point and exponent fit easily in 32 bytes; a typical
        // value is 123.4567.
        char text[32];
        std::snprintf(text, sizeof text, "%.7g", static_cast<double>(a_scene.random().Range(0.0f, 1000.0f)));
    });
}

// Search has to run first, because the two counts are read from the result lists it leaves behind.
void SearchAndReport(TarnwickCore::TagAndLayerSearch& a_search) {
    a_search.Search();
    TarnwickCore::DebugTools::Log(std::to_string(a_search.tagsSearchResults.size()) + " objects with the tags, " +
                                      std::to_string(a_search.layerSearchResults.size()) + " on the layers",
                                  "Debug Note");
}

} // namespace

// Expects the tutorial icons, information popup, rating prompt, notifications and popup manager to
// be set in a_outreach, since the buttons use them without a null test. Returns the card still
// inactive.
SceneObject* BuildDebugPanel(const Verdane::UiKit& a_kit, Canvas& a_canvas, const json& a_layout, GardenOutreach& a_outreach) {
    Scene& scene = a_kit.scene();
    const json& j = Verdane::UiJson::Obj(a_layout, "debug");
    SceneObject* root = Verdane::PlacedCard(a_kit, a_canvas.transform(), "DebugPanel", j,
                                            {{"anchor", {1, 0.5}}, {"pivot", {1, 0.5}}, {"position", {-24, -20}}, {"size", {460, 560}}},
                                            {{"anchor", {0.5, 1}}, {"pivot", {0.5, 1}}, {"position", {0, -120}}, {"size", {672, 620}}});
    // Its components wake when the panel is first shown, with their fields set.
    root->SetActive(false);

    SceneObject* fpsArea = a_kit.Row("FPS", root->transform(), 12, 32);
    auto* fps = fpsArea->AddComponent<TarnwickCore::FPSDisplay>();
    fps->fpsDisplay = a_kit.Label(fpsArea->transform(), "Text", "FPS:", 20, TextAnchor::MiddleLeft, "Bold");

    auto* speed = root->AddComponent<TarnwickCore::SpeedTest>();
    AuthorSpeedTest(*speed, scene);
    auto* search = root->AddComponent<TarnwickCore::TagAndLayerSearch>();
    search->tagsToSearch = {"Weed", "DecorativeObject", "Leaf"};
    // A bit mask: 1u << 8 is 256, so bit 8 is the only one set.
    search->layersToSearch = 1u << 8;

    // Copied into locals so that the button actions hold the pointers by value. Capturing
    // a_outreach would leave them with a reference to the caller's struct, which may be gone when
    // a button is clicked.
    Verdane::TutorialIconManager* icons = a_outreach.tutorial.icons;
    Verdane::InfoPopup* info = a_outreach.info.popup;
    Verdane::RatingPrompt* rating = a_outreach.rating;
    Verdane::NotificationManager* notes = a_outreach.notifications;
    TarnwickCore::PopupManager* popups = a_outreach.popups.manager;
    // The two entries that need the settings look the instance up at the click and do nothing
    // without one. Position in this list decides position on the card, filled left to right and
    // then down.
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
    const float top = 52.0f, row = 42.0f;
    for (size_t i = 0; i < buttons.size(); ++i) {
        SceneObject* o = a_kit.Node(buttons[i].first, root->transform());
        auto* rect = o->GetComponent<RectTransform>();
        // i % 2 picks the column and i / 2 the row. Button 5 goes in the right column (x = 0.5) of
        // the third row, at y = 52 + 2 * 42 = 136.
        const float x = (i % 2) * 0.5f, y = top + static_cast<float>(i / 2) * row;
        rect->SetAnchors({x, 1}, {x + 0.5f, 1});
        // Offsets count upwards from the card's top edge, hence the minus signs. For button 5 they
        // run from -174 to -136, which makes it 38 high and leaves 4 of the 42 as a gap.
        rect->SetOffsets({16, -y - row + 4}, {-16, -y});
        Button* b = a_kit.TextButton(o, buttons[i].first, "", Verdane::ButtonKind::Secondary);
        if (Transform* label = o->transform()->Find("Label")) label->gameObject()->GetComponent<Text>()->fontSize = 17;
        b->onClick.AddListener(buttons[i].second);
    }

    SceneObject* consoleArea = a_kit.Node("Console", root->transform());
    // The console starts below the last row of buttons. Adding 1 before halving counts a
    // half-filled row: 13 buttons give 7 rows, so the upper offset is -52 - 7 * 42 = -346. A new
    // button moves it by itself.
    consoleArea->GetComponent<RectTransform>()->SetOffsets({16, 12}, {-16, -top - static_cast<float>((buttons.size() + 1) / 2) * row});
    Text* log = a_kit.Label(consoleArea->transform(), "Text", "", 13, TextAnchor::LowerLeft);
    log->wrap = true;
    auto* console = consoleArea->AddComponent<TarnwickCore::OnScreenConsole>();
    console->logText = log;
    console->ShowFullConsole(true);

    // Created in the scene and not under root, because a shortcut on the hidden card could not
    // bring the card back.
    SceneObject* keys = scene.CreateObject("DebugControls");
    auto* shortcuts = keys->AddComponent<TarnwickCore::KeyboardActions>();
    // The key's name comes from the layout's "toggleKey", with "f3" as the default.
    TarnwickCore::KeyAction toggle{"Debug controls", KeyCodeFromName(Verdane::UiJson::Str(j, "toggleKey", "f3")), {}};
    toggle.actions.AddListener(&ToggleDebugControls);
    shortcuts->keyActions.push_back(std::move(toggle));
    keys->AddComponent<DebugPanelSwitch>()->panel = root;
    return root;
}

} // namespace VerdaneApp
