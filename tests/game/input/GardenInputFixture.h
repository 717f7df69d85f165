// A small garden for the input component: a camera looking down onto a soil slab in front of a
// pot wall, a background sphere, a straight trunk with one side branch, the selection back plane,
// the guide with its handle, the cut line, the decoration manager with a crate template, and the
// UI states of the three tools. Presses are made at world points through the camera.
#pragma once

#include <memory>

#include "../simulation/SimulationFixture.h"
#include "care/WeedGrowth.h"
#include "decoration/Decoration.h"
#include "decoration/DecorationFeedback.h"
#include "decoration/DecorationManager.h"
#include "decoration/DecorationSettings.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Slider.h"
#include "input/CameraController.h"
#include "input/MouseOver.h"
#include "input/UserInput.h"
#include "simulation/DeleteLineGL.h"
#include "simulation/GrowthGuideLine.h"
#include "simulation/LeafGrowth.h"
#include "simulation/LineControl.h"
#include "ui/UIState.h"
#include "ui/UIStateManager.h"

namespace Verdane::Testing {

// Tests turn a world point into pixels with ScreenOf and hand them to Press or Tap, so a selection
// goes through the camera and the colliders as it would in play. The raw pointers below refer to
// objects held by the scene and are filled in by SetUp.
class GardenInputTest : public SimulationTest {
protected:
    // Layers keep the ray casts apart. Selection looks at layer 0, the guide handle at the
    // backdrop layer, and the soil is in neither of those two masks.
    static constexpr int kSoilLayer = 8;
    static constexpr int kBackdropLayer = 9;
    static constexpr float kFrame = 1.0f / 30.0f;

    // The order matters: AddGuide needs the controller from AddCamera, and the input component is
    // wired last because it takes the guide, the settings, the delete button and the selection
    // plane.
    void SetUp() override {
        SimulationTest::SetUp();
        // A square picture gives the camera an aspect of 1 and puts the point it looks at, (0, 15,
        // 0), at pixel (500, 500).
        engine::Screen& screen = scene->screen();
        screen.width = 1000;
        screen.height = 1000;
        AddStates();
        AddClockRunning();
        AddCamera();
        AddScenery();
        AddGuide();
        AddDecorations();
        input = scene->CreateObject("UserInput")->AddComponent<UserInput>();
        input->oGrowthGuideLine = guide;
        input->o_DeleteLine = DeleteLineGL::Build(*scene);
        input->oSelectionLayerMask = engine::Physics::LayerBit(0);
        input->oDecorationSettings = settings;
        input->oDeleteDecoButton = deleteButton;
        input->gSelectedObjectBackPlane = selectionPlane;
        trunk = LoadTrunk(40, 1.5f);
        // The branch leaves trunk node 20 at 45 degrees, up and to the side, in the plane z = 0.
        // It so stands clear of the trunk in the picture, and the trunk must keep at least 21
        // nodes.
        side = LoadChild(trunk->nNodes[20].get(), 15, engine::Vector3(1, 1, 0).Normalized(), 0.8f);
        // Gives the new components a first frame, so that a test can press straight away.
        Frames(1);
    }

    // ---- building ----
    void AddStates() {
        engine::SceneObject* o = scene->CreateObject("UIStateManager");
        states = o->AddComponent<UIStateManager>();
        for (UIStates id : {UIStates::InGameGrow, UIStates::InGamePrune, UIStates::InGameWater, UIStates::InGameMenu}) {
            auto s = std::make_shared<UIState>();
            s->oStateName = id;
            // Grow, prune and water count as in-game; the menu is the one state that does not.
            s->oSettings.bIsInGame = id != UIStates::InGameMenu;
            states->l_oUIStates.push_back(s);
        }
    }
    void AddClockRunning() {
        clock = scene->CreateObject("TimeManager")->AddComponent<TimeManager>();
        clock->oGrowthMode = GrowthMode::Normal;
    }
    // The controller and the engine camera sit on separate, unparented objects. The view therefore
    // stays where it is put here, and pixel positions computed from it stay valid.
    void AddCamera() {
        engine::SceneObject* rig = scene->CreateObject("Camera");
        controller = rig->AddComponent<CameraController>();
        engine::SceneObject* cam = scene->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 70, -160});
        cam->transform()->LookAt({0, 15, 0});
        camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 45.0f;
        camera->nearClipPlane = 1.0f;
        // The camera is about 175 units from the origin, so the far side of the background sphere,
        // at most 2175 away, is well within this range.
        camera->farClipPlane = 5000.0f;
    }
    // The size goes to the collider and the transform keeps its scale, so children and positions
    // are not stretched. The box is centred on the given point.
    engine::SceneObject* Box(const char* a_sName, const char* a_sTag, int a_iLayer, engine::Vector3 a_vCentre,
                             engine::Vector3 a_vSize) {
        engine::SceneObject* o = scene->CreateObject(a_sName);
        o->SetTag(a_sTag);
        o->SetLayer(a_iLayer);
        o->transform()->SetPosition(a_vCentre);
        o->AddComponent<engine::BoxCollider>()->size = a_vSize;
        return o;
    }
    void AddScenery() {
        // Centred at -1 and 2 high, so its upper face lies at y = 0 and reaches 100 units to each
        // side.
        soil = Box("Dirt", "Dirt", kSoilLayer, {0, -1, 0}, {200, 2, 200});
        // The pot's front wall, below the soil's near edge: a press on it is shielded by it.
        pot = Box("Pot", "Pot", 0, {0, 2, -70}, {200, 10, 4});
        engine::SceneObject* sky = scene->CreateObject("BackSphere");
        sky->SetTag("BackSphere");
        auto* sphere = sky->AddComponent<engine::SphereCollider>();
        sphere->radius = 2000.0f;
        // The camera is inside the sphere, and without this flag a ray starting there would pass
        // through the shell unnoticed. With it, a press that misses everything nearer can still
        // land on the background.
        sphere->hitFromInside = true;
        selectionPlane = scene->CreateObject("SelectedObjectBackPlane");
        selectionPlane->SetTag("WeedBackPlane");
        // Off layer 0, so the plane cannot catch a selection ray meant for something behind it.
        selectionPlane->SetLayer(kBackdropLayer);
        selectionPlane->AddComponent<engine::PlaneCollider>();
    }
    void AddGuide() {
        engine::SceneObject* o = scene->CreateObject("GuideLine");
        o->AddComponent<engine::LineRenderer>();
        guide = o->AddComponent<GrowthGuideLine>();
        // The cone is on layer 0, where the selection mask can find it, unlike the backdrop below.
        engine::SceneObject* cone = Box("BranchCone", "LineControlArrow", 0, {}, {4, 4, 4});
        cone->transform()->SetParent(o->transform());
        guide->BranchCone = cone;
        handle = scene->CreateObject("LineControl")->AddComponent<LineControl>();
        handle->oGrowthGuideLine = guide;
        handle->oCameraController = controller;
        handle->oLayerMask = engine::Physics::LayerBit(kBackdropLayer);
        // Guide and handle refer to each other; the link has to be made in both directions.
        guide->oGuideLineControl = handle;
        // One unit thick around z = 30, so its front face is at 29.5, behind the tree as seen from
        // the camera. It gives rays on the handle's layer something to hit.
        backdrop = Box("BackPlane", "BackPlane", kBackdropLayer, {0, 40, 30}, {400, 400, 1});
    }
    void AddDecorations() {
        engine::SceneObject* holder = scene->CreateObject("DecorativeObjects");
        decorations = holder->AddComponent<DecorationManager>();
        holder->AddComponent<DecorationFeedback>();
        crate.path = "Prefabs/Decorations/Crate";
        crate.name = "Crate";
        // Mesh and collider share the radius 3, so a press on the visible shape also meets the
        // collider. With the scale of 2 that makes 6 units under an unscaled parent.
        crate.build = [](engine::Scene& s, engine::Transform* parent) {
            engine::SceneObject* o = s.CreateObject("Crate", parent);
            o->transform()->SetLocalScale({2, 2, 2});
            o->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Sphere(3.0f, 6, 8));
            o->AddComponent<engine::MeshRenderer>()->SetMaterial(std::make_shared<engine::Material>());
            o->AddComponent<engine::SphereCollider>()->radius = 3.0f;
            return o;
        };
        engine::SceneObject* panel = scene->CreateObject("DecorationSettings");
        settings = panel->AddComponent<DecorationSettings>();
        // The loop runs over the addresses of the two fields, so the new sliders end up in the
        // members themselves. They have to exist before they are handed to the settings below.
        for (auto* slider : {&turnSlider, &sizeSlider}) {
            *slider = scene->CreateObject("Slider")->AddComponent<engine::Slider>();
        }
        settings->oDecoRotSlider = turnSlider;
        settings->oDecoScaleSlider = sizeSlider;
        // The listener drops the value it is given and calls the same UI method the panel offers,
        // so moving a slider in a test takes the normal route.
        turnSlider->onValueChanged.AddListener([this](float) { settings->UI_RotateDeco(); });
        sizeSlider->onValueChanged.AddListener([this](float) { settings->UI_ScaleDeco(); });
        deleteButton = scene->CreateObject("DeleteDeco");
        deleteButton->AddComponent<MouseOver>();
    }

    // ---- playing ----
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The scene reads the input before it is moved on. The other way round, a button edge
            // fed by a test would be gone before any component saw it.
            scene->Step(kFrame);
            scene->input().NewFrame();
        }
    }
    engine::Vector2 ScreenOf(engine::Vector3 a_vWorld) const {
        // Depth is dropped and nothing checks for obstacles: a press at this pixel meets whatever
        // lies first on the ray. A point behind the camera gives no usable pixel.
        const engine::Vector3 s = camera->WorldToScreenPoint(a_vWorld);
        return {s.x, s.y};
    }
    void PointAt(engine::Vector2 a_vScreen) { scene->input().SetMousePosition(a_vScreen); }
    // The button stays down afterwards. A drag is Press, then PointAt and Frames as often as
    // needed, then Release; the position is set before the button so that the frame of the press
    // sees both.
    void Press(engine::Vector2 a_vScreen) {
        PointAt(a_vScreen);
        scene->input().SetMouseButton(0, true);
        Frames(1);
    }
    void Release() {
        scene->input().SetMouseButton(0, false);
        Frames(1);
    }
    // Takes two frames, one with the button down and one after it is up, so 2/30 s of game time
    // pass.
    void Tap(engine::Vector2 a_vScreen) {
        Press(a_vScreen);
        Release();
    }
    // The extra frame lets the components see the new mode before the next press.
    void Mode(InputMode a_oMode) {
        input->SetInputMode(a_oMode);
        Frames(1);
    }
    /// A weed made as the spawner makes them, a sphere collider tagged "Weed" on its root.
    WeedGrowth* AddWeed(engine::Vector3 a_vAt) {
        engine::Template t;
        t.name = "Weed_Test";
        t.build = [](engine::Scene& s, engine::Transform* parent) {
            engine::SceneObject* o = s.CreateObject("Weed_Test", parent);
            o->SetTag("Weed");
            o->AddComponent<engine::SphereCollider>()->radius = 3.0f;
            o->AddComponent<engine::MeshRenderer>()->SetMaterial(std::make_shared<engine::Material>());
            o->AddComponent<WeedGrowth>();
            return o;
        };
        // The template is a local, so the weed must be fully built when this call returns, and the
        // component can be fetched from it right away.
        engine::SceneObject* o = weeds->SpawnWeed(t, a_vAt, engine::Vector3::zero(), {1, 1, 1});
        return o->GetComponent<WeedGrowth>();
    }
    Decoration* AddCrate(engine::Vector3 a_vAt) {
        // Uses the shared crate template, so AddDecorations must have run. The returned pointer is
        // for looking at the crate, not for deleting it.
        return decorations->PlaceDecorationAt(crate, a_vAt, engine::Vector3::zero(), 0.5f, false);
    }
    ObjectType Selected() const { return input->oSelectedObjectType; }

    UIStateManager* states = nullptr;
    TimeManager* clock = nullptr;
    CameraController* controller = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* soil = nullptr;
    engine::SceneObject* pot = nullptr;
    engine::SceneObject* selectionPlane = nullptr;
    engine::SceneObject* backdrop = nullptr;
    GrowthGuideLine* guide = nullptr;
    LineControl* handle = nullptr;
    DecorationManager* decorations = nullptr;
    DecorationSettings* settings = nullptr;
    engine::Slider* turnSlider = nullptr;
    engine::Slider* sizeSlider = nullptr;
    engine::SceneObject* deleteButton = nullptr;
    engine::Template crate;
    UserInput* input = nullptr;
    Branch* trunk = nullptr;
    Branch* side = nullptr;
};

} // namespace Verdane::Testing
