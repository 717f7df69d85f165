/*
 * Builds the decoration side of the garden from garden_tools.json and the shared UI style, then
 * joins it to the input component in a second step. AssembleDecorations registers the pull effect
 * and makes the manager with its feedback burst, which need no HUD; the settings panel and lock
 * toggle follow only when there is a canvas. The pointers come back in GardenDecorations, and
 * LinkDecorations passes them on once the input component exists. Both widgets start hidden and
 * carry the same pointer hooks towards the camera controller.
 */
#include "DecorationAssembly.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "DecorationComponents.h"
#include "GardenComponents.h"
#include "InputAssembly.h"
#include "InputComponents.h"
#include "SceneAssembly.h"
#include "ToolUi.h"
#include "decoration/DecorationFeedback.h"
#include "decoration/DecorationManager.h"
#include "decoration/DecorationSettings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "input/CameraController.h"
#include "input/LockSwipe.h"
#include "input/MouseOver.h"
#include "input/UserInput.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"
#include "ui/Wiggle.h"

namespace VerdaneApp {

using namespace engine;
using nlohmann::json;

namespace {

// Turns an element into a screen that starts switched off. Its position is read before the
// component is added and written back afterwards, so neither adding the component nor its first
// step moves it.
Verdane::UIScreen* HiddenScreen(SceneObject* a_oObject) {
    // The screen's first step puts it at its default place (the anchor itself); the element keeps
    // the place its content gave it.
    const Vector3 placed = a_oObject->transform()->localPosition();
    auto* screen = a_oObject->AddComponent<Verdane::UIScreen>();
    screen->bRepositionAtStart = false;
    a_oObject->transform()->SetLocalPosition(placed);
    screen->ToggleOnOff(false, true);
    return screen;
}

// The camera's swipe and the delete button's hover flag hear the event system through a hook.
void Hook(SceneObject* a_oElement, Verdane::CameraController* a_oCamera, bool a_bHover) {
    auto* lock = a_oElement->AddComponent<Verdane::LockSwipe>();
    lock->oCameraController = Weak<Verdane::CameraController>(a_oCamera);
    if (a_bHover)
        a_oElement->AddComponent<Verdane::MouseOver>();
    a_oElement->AddComponent<PointerHooks>();
}

// The initial values double as fallbacks: ReadBurst starts from a default Burst and passes each
// field as the value to use when the content lacks the key.
struct Burst {
    int count = 18;
    Color colour{0.9f, 0.87f, 0.77f, 1.0f};
    float size = 2.4f, lifetime = 0.6f, speed = 30.0f;
};

Burst ReadBurst(const json& a_j) {
    Burst b;
    // The count passes through a float and the cast cuts off any fraction, so 18.9 in the content
    // gives 18.
    b.count = static_cast<int>(Verdane::UiJson::Num(a_j, "burst", static_cast<float>(b.count)));
    b.colour = ToolUi::Colour(a_j, "colour", b.colour);
    b.size = Verdane::UiJson::Num(a_j, "size", b.size);
    b.lifetime = Verdane::UiJson::Num(a_j, "lifetime", b.lifetime);
    b.speed = Verdane::UiJson::Num(a_j, "speed", b.speed);
    return b;
}

// Crumbs thrown up and out that fall back and fade: the same shape for a decoration set down and
// a weed pulled out of the soil.
ParticleSystem* BurstParticles(SceneObject* a_oObject, const Burst& a_oBurst) {
    auto* p = a_oObject->AddComponent<ParticleSystem>();
    // No steady emission: particles appear only when something fires a burst. That is why the
    // count is not used here; callers give it to ParticleBurst or DecorationFeedback themselves.
    p->emissionRate = 0.0f;
    p->localDirection = Vector3::up();
    p->spreadAngle = 55.0f;
    p->emitterRadius = 3.0f;
    p->startSpeed = a_oBurst.speed;
    p->startSpeedVariance = 0.45f;
    p->startLifetime = a_oBurst.lifetime;
    p->startSize = a_oBurst.size;
    // Crumbs shrink while they fade, from the default size 2.4 to 0.96 at the end of their life.
    p->endSizeMultiplier = 0.4f;
    p->startColor = a_oBurst.colour;
    p->endAlphaMultiplier = 0.0f;
    // Gravity is matched to the default speed and lifetime. A crumb thrown straight up at 30 slows
    // by 120 a second, peaks after 0.25 s and is just below its start when it dies at 0.6 s. A
    // much shorter lifetime or higher speed in the content would end it while still rising.
    p->gravity = {0.0f, -120.0f, 0.0f};
    a_oObject->AddComponent<ParticleSystemRenderer>();
    return p;
}

void RegisterPullEffect(Resources& a_oResources, const json& a_j) {
    const Burst soil = ReadBurst(a_j);
    // Leaves start as a copy of the soil burst, so they share its speed and lifetime; colour,
    // count and size are then replaced.
    Burst leaves = soil;
    leaves.colour = ToolUi::Colour(a_j, "leafColour", {0.49f, 0.68f, 0.33f, 1.0f});
    // A third of the soil count in whole numbers, but at least one: 18 gives 6, while 2 would give
    // 0 and is raised to 1.
    leaves.count = std::max(1, soil.count / 3);
    leaves.size = soil.size * 1.3f;
    // The bursts are captured by value because the template is built later, after this function's
    // locals are gone.
    a_oResources.AddTemplate("Prefabs/PullEffect", [soil, leaves](Scene& a_oScene, Transform* a_oParent) {
        SceneObject* root = a_oScene.CreateObject("PullEffect", a_oParent);
        BurstParticles(root, soil);
        root->AddComponent<ParticleBurst>()->count = soil.count;
        // Leaves need an object of their own, as each particle system here has one colour and one
        // size. Being a child of the root, it belongs to the same effect instance.
        SceneObject* bits = a_oScene.CreateObject("LeafBits", root->transform());
        BurstParticles(bits, leaves);
        bits->AddComponent<ParticleBurst>()->count = leaves.count;
        return root;
    });
}

// A rounded card with a title, the turn and size sliders, cancel and done, and the remove button
// a taken decoration can be dropped on.
Verdane::DecorationSettings* BuildSettingsPanel(const Verdane::UiKit& a_oKit, Transform* a_oCanvas,
                                                const json& a_j, Verdane::CameraController* a_oCamera,
                                                SceneObject*& a_oDeleteButton) {
    const Scene& scene = a_oKit.scene();
    // Orientation is taken once, when the panel is built, and a square screen counts as landscape.
    // Only the placement comes from the "portrait" block; the labels are read from the outer
    // object in both cases.
    const bool portrait = scene.screen().height > scene.screen().width;
    SceneObject* panel = ToolUi::Place(a_oKit, "DecorationSettings", a_oCanvas,
                                       portrait ? Verdane::UiJson::Obj(a_j, "portrait") : a_j);
    a_oKit.Panel(panel, a_oKit.style().panel);
    Hook(panel, a_oCamera, false);
    auto* settings = panel->AddComponent<Verdane::DecorationSettings>();
    settings->oThisUIScreen = HiddenScreen(panel);
    // The rows are stacked by hand from this height. With a height of 50 the sliders start at 60
    // and 110, the buttons at 172 and the remove button at 234, leaving gaps of 12 after the
    // sliders and after the buttons. A new row means shifting every offset below it.
    const float row = a_oKit.style().rowHeight;
    a_oKit.Label(a_oKit.Row("Title", panel->transform(), 14.0f, 40.0f)->transform(), "Text",
                 Verdane::UiJson::Str(a_j, "title", "Decoration"), a_oKit.style().fontSize,
                 TextAnchor::MiddleCenter, "Bold");
    auto slider = [&](const char* a_sName, const std::string& a_sLabel, float a_fTop) {
        return a_oKit.SliderRow(a_oKit.Row(a_sName, panel->transform(), a_fTop, row), a_sLabel);
    };
    settings->oDecoRotSlider = slider("Turn", Verdane::UiJson::Str(a_j, "turnLabel", "Turn"), 60.0f);
    settings->oDecoScaleSlider = slider("Size", Verdane::UiJson::Str(a_j, "sizeLabel", "Size"), 60.0f + row);
    // The new value is dropped, because settings already holds both sliders; they must therefore
    // be assigned before these listeners can fire.
    settings->oDecoRotSlider->onValueChanged.AddListener([settings](float) { settings->UI_RotateDeco(); });
    settings->oDecoScaleSlider->onValueChanged.AddListener([settings](float) { settings->UI_ScaleDeco(); });

    SceneObject* buttons = a_oKit.Row("Buttons", panel->transform(), 72.0f + 2.0f * row, row);
    SceneObject* cancelObject = a_oKit.Node("Cancel", buttons->transform());
    // Cancel takes the left half and Done the right, each pulled in by 6 at the middle, so the gap
    // stays 12 at any panel width.
    cancelObject->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0.5f, 1});
    cancelObject->GetComponent<RectTransform>()->SetOffsets({0, 0}, {-6, 0});
    Button* cancel = a_oKit.TextButton(cancelObject, Verdane::UiJson::Str(a_j, "cancelLabel", "Cancel"),
                                       "e5cd", Verdane::ButtonKind::Secondary);
    cancel->onClick.AddListener([settings] { settings->UI_Cancel(); });
    SceneObject* doneObject = a_oKit.Node("Confirm", buttons->transform());
    doneObject->GetComponent<RectTransform>()->SetAnchors({0.5f, 0}, {1, 1});
    doneObject->GetComponent<RectTransform>()->SetOffsets({6, 0}, {0, 0});
    Button* done = a_oKit.TextButton(doneObject, Verdane::UiJson::Str(a_j, "confirmLabel", "Done"), "e5ca",
                                     Verdane::ButtonKind::Primary);
    done->onClick.AddListener([settings] { settings->UI_Confirm(); });

    SceneObject* removeObject = a_oKit.Row("DeleteDeco", panel->transform(), 84.0f + 3.0f * row, row);
    Button* remove = a_oKit.TextButton(removeObject, Verdane::UiJson::Str(a_j, "deleteLabel", "Remove"),
                                       "e872", Verdane::ButtonKind::Danger);
    // The input component is looked up at click time because this panel is built before it exists;
    // a click without one does nothing.
    remove->onClick.AddListener([] {
        if (Verdane::UserInput* input = Verdane::UserInput::Instance())
            input->UI_DeleteDecoButton();
    });
    // The remove button alone also gets the hover flag, since a dragged decoration can be dropped
    // on it.
    Hook(removeObject, a_oCamera, true);
    a_oDeleteButton = removeObject;
    return settings;
}

Toggle* BuildLockToggle(const Verdane::UiKit& a_oKit, Transform* a_oPanel, const json& a_j,
                        Verdane::CameraController* a_oCamera) {
    SceneObject* o = ToolUi::Place(a_oKit, "LockDecos", a_oPanel, a_j);
    Image* back = a_oKit.Panel(o, a_oKit.style().panel);
    auto* toggle = o->AddComponent<Toggle>();
    toggle->targetGraphic = back;
    // The label starts empty; LockToggleIcon writes the glyph from the toggle's state.
    engine::Text* glyph = a_oKit.Label(o->transform(), "Icon", "", 36.0f, TextAnchor::MiddleCenter,
                                       a_oKit.style().text, "Icons");
    auto* icon = o->AddComponent<LockToggleIcon>();
    icon->toggle = toggle;
    icon->icon = glyph;
    icon->lockedGlyph = Verdane::UiKit::Icon(Verdane::UiJson::Str(a_j, "iconLocked", "e897"));
    icon->unlockedGlyph = Verdane::UiKit::Icon(Verdane::UiJson::Str(a_j, "iconUnlocked", "e898"));
    // One swing when a locked decoration is touched; the next touch swings it again.
    o->AddComponent<Verdane::Wiggle>()->fPauseSeconds = 1e6f;
    HiddenScreen(o);
    Hook(o, a_oCamera, false);
    return toggle;
}

} // namespace

GardenDecorations AssembleDecorations(Scene& a_oScene, const std::string& a_sContentDir,
                                      GardenScene& a_oGarden, PlatformKind a_oPlatform) {
    (void)a_oPlatform;
    const json content = Verdane::UiJson::ReadFile(a_sContentDir + "/ui/garden_tools.json");
    // The kit is a local of this call, so listeners made by the builders must not capture it; they
    // hold the settings component instead.
    const Verdane::UiKit kit(a_oScene, Verdane::UiStyle::FromFile(a_sContentDir + "/ui/screens.json"));
    GardenDecorations out;
    RegisterPullEffect(a_oScene.resources(), Verdane::UiJson::Obj(content, "pullEffect"));

    SceneObject* holder = a_oScene.CreateObject("DecorativeObjects");
    out.manager = holder->AddComponent<Verdane::DecorationManager>();
    out.manager->sLockTemplatePath = a_oGarden.decorationArt.sLockTemplate;
    out.manager->oLockVisualEffect = a_oGarden.decorationArt.oLockVisualEffect;
    out.manager->fLockAnimationTime = a_oGarden.decorationArt.fLockAnimationTime;
    auto* feedback = holder->AddComponent<Verdane::DecorationFeedback>();
    SceneObject* burst = a_oScene.CreateObject("DecorationBurst", holder->transform());
    const json& feedbackLook = Verdane::UiJson::Obj(content, "feedback");
    feedback->DFParticleSys = BurstParticles(burst, ReadBurst(feedbackLook));
    // The burst count is read a second time because BurstParticles leaves it out. The fallback 18
    // has to match the default in Burst.
    feedback->iBurstCount = static_cast<int>(Verdane::UiJson::Num(feedbackLook, "burst", 18));

    Transform* canvas = a_oGarden.hud.hud.canvas ? a_oGarden.hud.hud.canvas->transform() : nullptr;
    // Without an in-game panel the lock toggle goes directly on the canvas. With no canvas either,
    // the result carries the manager alone and its other pointers stay null.
    Transform* panel = a_oGarden.hud.hud.inGamePanel ? a_oGarden.hud.hud.inGamePanel->transform() : canvas;
    if (!canvas)
        return out;
    out.settings = BuildSettingsPanel(kit, canvas, Verdane::UiJson::Obj(content, "decorationPanel"),
                                      a_oGarden.rig.controller, out.deleteButton);
    out.lockToggle =
        BuildLockToggle(kit, panel, Verdane::UiJson::Obj(content, "lockButton"), a_oGarden.rig.controller);
    return out;
}

// Call this once, after the input component is made: a second call would add another listener and
// report each toggle change twice. Without an input component nothing is linked. The panel
// pointers are passed on even when null, and only the toggle is checked, as it is used here.
void LinkDecorations(GardenDecorations& a_oDecorations, GardenInput& a_oInput) {
    Verdane::UserInput* input = a_oInput.input;
    if (!input)
        return;
    input->oDecorationSettings = a_oDecorations.settings;
    input->oDeleteDecoButton = a_oDecorations.deleteButton;
    input->oLockDecosToggle = a_oDecorations.lockToggle;
    if (Toggle* lock = a_oDecorations.lockToggle)
        lock->onValueChanged.AddListener([input](bool on) { input->UI_DecoToggle(on); });
}

} // namespace VerdaneApp
