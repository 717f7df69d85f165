// A scene with what the outreach modules lean on: settings in a memory data folder shared across
// "restarts", a state machine showing play or the main menu, a canvas with the real tutorial panel
// built from its builder, and a few step templates.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../core/LogCapture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "persistence/ExternalFiles.h"
#include "ui/Tutorial.h"
#include "ui/TutorialContent.h"
#include "ui/TutorialPanel.h"
#include "ui/TutorialUI.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"
#include "ui/UiKit.h"

namespace outreach_test {

/// What survives a restart: the data folder and the wall clock.
struct Device {
    // Shared by every World built on the same Device, so settings and popup records written by one
    // are there for the next to read.
    engine::MemoryFileSystem files;
    // A hand-set clock: whatever depends on the day, such as the tip of the day, gives the same
    // result on each run until a test calls Set.
    engine::ManualClock clock{engine::DateTime{2026, 3, 31, 10, 0, 0}};
};

// Platform log lines heard during a test.
struct Log : LogCapture {
    // Looks for the part inside single lines, so a text spread over two log lines is not found.
    bool Contains(const std::string& a_sPart) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(a_sPart) != std::string::npos; });
    }
};

// The names and fields are chosen for the checks. "Growth" is the tail of "FastGrowth", which
// exercises completion by containment; a picture, a url or neither leads to a different panel
// layout; "Cut" has separate desktop and touch words.
inline const nlohmann::json kSteps = nlohmann::json::parse(R"({"steps": [
  {"name": "Cut", "heading": "Pruning", "text": {"desktop": "Draw a line with the mouse.", "touch": "Draw a line with your finger."}, "picture": "e14e"},
  {"name": "FastGrowth", "heading": "Your own bonsai", "text": "Plant the seed."},
  {"name": "Growth", "heading": "A name inside another", "text": "Never shown once FastGrowth is done."},
  {"name": "Hello", "heading": "Once ever", "text": "Shown once in the life of the game.", "onceEver": true},
  {"name": "Link", "heading": "With a link", "text": "Read more.", "url": "https://verdane.example/more", "buttonText": "More"},
  {"name": "WaterPot", "heading": "Watering", "text": "Hold on the soil.", "icon": {"type": "Hold", "world": [10, 0, 0]}}
]})");

// Keeps pointers into the Device, which must therefore outlive it. Ending one World and building
// another on the same Device plays the part of a restart.
struct World {
    explicit World(Device& a_device, engine::PlatformKind a_platform = engine::PlatformKind::DesktopLinux) {
        engine::PlatformServices& p = scene.Service<engine::PlatformServices>();
        // Files, clock and app info go in before the first component is added, so that none of
        // them starts against other services.
        p.SetFiles(&a_device.files);
        p.SetClock(&a_device.clock);
        app.platform = a_platform;
        p.SetApp(&app);
        settings = scene.CreateObject("ExternalFiles")->AddComponent<Verdane::ExternalFiles>();
        MakeStates();
        canvas = scene.CreateObject("UICanvas")->AddComponent<engine::Canvas>();
        // The platform is settled here: the mobile flag picks the touch or the desktop words as
        // the steps are registered. A test that needs another platform has to build another World.
        content = Verdane::TutorialContent::Register(scene.resources(), kSteps, engine::IsMobile(a_platform), {0, 0.5f, 0, 1});
        tutorial = Verdane::BuildTutorialPanel(kit, *canvas, nlohmann::json::object());
        Frame();
    }

    // The object is switched off while the manager is added and its list filled, so that
    // activation finds all four states in place. Adding them to an active object would let the
    // manager start with an empty list.
    void MakeStates() {
        engine::SceneObject* o = scene.CreateObject("UIStateManager");
        o->SetActive(false);
        states = o->AddComponent<Verdane::UIStateManager>();
        for (auto [id, inGame] : {std::pair{Verdane::UIStates::InGameGrow, true}, {Verdane::UIStates::InGamePrune, true},
                                  {Verdane::UIStates::MainMenu, false}, {Verdane::UIStates::InGameMenu, false}}) {
            auto s = std::make_shared<Verdane::UIState>();
            s->oStateName = id;
            s->oSettings.bIsInGame = inGame;
            states->l_oUIStates.push_back(s);
        }
        o->SetActive(true);
    }

    void Frame(float a_fDt = 0.1f) { scene.Step(a_fDt); }
    // Rounds up to whole steps: 0.25 s at 0.1 s runs three. The small slack keeps a sum that falls
    // a hair short of the end from adding one more step. Zero seconds runs none.
    void Frames(float a_fSeconds, float a_fDt = 0.1f) {
        for (float t = 0; t < a_fSeconds - 1e-4f; t += a_fDt) Frame(a_fDt);
    }
    void Enter(Verdane::UIStates a_state) { states->SetUIState(a_state, true); }
    Verdane::TutorialUI& Panel() { return *tutorial.panel; }
    // Needs an open panel as well as the matching name, so a name left behind by a closed step
    // does not count.
    bool Showing(const std::string& a_sStep) { return Panel().IsDisplayingStep() && Panel().sCurrentTutStepName == a_sStep; }
    std::string Heading() { return Panel().ui_tHeading ? Panel().ui_tHeading->text : std::string(); }

    // Order matters here: members are destroyed from the last to the first, so the log and the app
    // info, to which the scene's services hold a pointer, outlive the scene. The kit is
    // initialised from the scene and must follow it.
    Log log;
    engine::FixedAppInfo app;
    engine::Scene scene;
    Verdane::UiKit kit{scene, Verdane::UiStyle{}};
    Verdane::ExternalFiles* settings = nullptr;
    Verdane::UIStateManager* states = nullptr;
    engine::Canvas* canvas = nullptr;
    Verdane::TutorialContent content;
    Verdane::TutorialParts tutorial;
};

} // namespace outreach_test
