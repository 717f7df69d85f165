/*
 * Builds the objects through which the player works on the garden and wires them together, taking
 * sizes, colours, layers and curves from ui/garden_tools.json with defaults in the code.
 * AssembleGardenPlay makes the decorations, then the input, then links the two. Within
 * AssembleInput each part is made before another part takes a pointer to it, and the tool toggles
 * are bound after the input component has its references. One backdrop layer serves both pointer
 * planes and the guide's handle. Parts that hang on the canvas, the camera rig or the water toggle
 * are left out when that is missing, and their pointers in GardenInput stay null.
 */
#include "InputAssembly.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "DecorationAssembly.h"
#include "InputComponents.h"
#include "SceneAssembly.h"
#include "ToolUi.h"
#include "care/CareContent.h"
#include "care/WeedSpawning.h"
#include "input/CameraZoom.h"
#include "engine/curves/CurveJson.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIResources.h"
#include "input/CameraController.h"
#include "input/UserInput.h"
#include "input/ViewFraming.h"
#include "simulation/DeleteLineGL.h"
#include "simulation/FastGrowthArrows.h"
#include "simulation/GrowthGuideLine.h"
#include "simulation/LineControl.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"

namespace VerdaneApp {

using namespace engine;
using nlohmann::json;

namespace {

// Dark enough to read on the pale sky and on the leaves; a little wider than a hairline.
constexpr float kCutLineWidthPixels = 4.0f;
const Color kCutLineColour{0.16f, 0.2f, 0.18f, 0.9f};
constexpr float kGuideLineWidthMultiplier = 2.0f;

// Folds an array of layer numbers into one bit mask: [0, 8] gives LayerBit(0) | LayerBit(8). A
// missing key or a value that is no array gives the default, but an empty array gives 0, a mask
// with no layer in it. Entries that are not integers are skipped.
uint32_t LayerMask(const json& a_j, const char* a_sKey, uint32_t a_iDefault) {
    auto it = a_j.find(a_sKey);
    if (it == a_j.end() || !it->is_array()) return a_iDefault;
    uint32_t mask = 0;
    for (const json& l : *it)
        if (l.is_number_integer()) mask |= Physics::LayerBit(l.get<int>());
    return mask;
}

// An arrowhead pointing along +z from its base at the origin: a low, faceted cone.
std::shared_ptr<Mesh> ConeMesh(float a_fRadius, float a_fLength) {
    LatheOptions o;
    o.segments = 10;
    o.flatShading = true;
    // The profile runs from the centre out to the rim and then up to the tip, so the first stretch
    // closes the base and the second makes the slanted side.
    auto mesh = MeshBuilder::Lathe({{0.0f, 0.0f}, {a_fRadius, 0.0f}, {0.0f, a_fLength}}, o);
    // The lathe turns its profile about the y axis, so the tip starts at (0, length, 0). Turning
    // up onto forward brings it to (0, 0, length), at z = 8 with the default length.
    MeshBuilder::Transform(*mesh, Matrix4x4::Rotate(Quaternion::FromToRotation(Vector3::up(), Vector3::forward())));
    return mesh;
}

// The look shared by the player's guide and the fast-growth arrows. Copies of the struct point at
// the same cone mesh, so copying it is cheap and an edit to that mesh would show on all of them.
struct GuideLook {
    Color line, cone, outline;
    float radius = 3.0f, length = 8.0f;
    std::shared_ptr<Mesh> coneMesh;
};

GuideLook ReadGuideLook(const json& a_j) {
    GuideLook g;
    g.line = ToolUi::Colour(a_j, "lineColour", {1.0f, 0.95f, 0.8f, 1.0f});
    g.cone = ToolUi::Colour(a_j, "coneColour", {0.95f, 0.73f, 0.29f, 1.0f});
    g.outline = ToolUi::Colour(a_j, "outlineColour", {0.42f, 0.29f, 0.12f, 1.0f});
    g.radius = Verdane::UiJson::Num(a_j, "coneRadius", g.radius);
    g.length = Verdane::UiJson::Num(a_j, "coneLength", g.length);
    // Made last, because radius and length are baked into the vertices; changing the two fields
    // afterwards does not reshape the cone.
    g.coneMesh = ConeMesh(g.radius, g.length);
    return g;
}

// The guide's drawn parts: a world line (made before the guide, which finds it) and the cone.
Verdane::GrowthGuideLine* BuildGuide(Scene& a_oScene, SceneObject* a_oObject, const GuideLook& a_oLook, bool a_bTransparent) {
    auto* line = a_oObject->AddComponent<LineRenderer>();
    line->space = LineSpace::World;
    line->widthMultiplier = kGuideLineWidthMultiplier;
    line->startColor = line->endColor = a_oLook.line;
    // Each guide gets materials of its own, so a change of colour or opacity on one does not
    // spread to the others.
    auto lineMaterial = std::make_shared<Material>(Shaders::Line);
    lineMaterial->SetName("GuideLine");
    lineMaterial->SetColor("_Color", Color::white());
    lineMaterial->SetColor("_OutlineColor", a_oLook.outline);
    lineMaterial->SetFloat("_Opacity", 1.0f);
    line->SetMaterial(lineMaterial);
    auto* guide = a_oObject->AddComponent<Verdane::GrowthGuideLine>();
    // A child of the guide's object, so the arrowhead follows wherever that object is moved.
    SceneObject* cone = a_oScene.CreateObject("BranchCone", a_oObject->transform());
    cone->AddComponent<MeshFilter>(a_oLook.coneMesh);
    auto material = std::make_shared<Material>(Shaders::Lit);
    material->SetName("GuideCone");
    material->SetColor("_Color", a_oLook.cone);
    material->SetColor("_OutlineColor", a_oLook.outline);
    // Used for the fast-growth arrows, which carry an alpha curve. Blended surfaces are drawn
    // after the opaque ones, since they mix with what is already in the frame; the player's own
    // guide stays opaque.
    if (a_bTransparent) {
        material->SetFloat("_Blend", 1.0f);
        material->SetFloat("_Opacity", 1.0f);
        material->SetRenderQueue(RenderQueue::Transparent);
    }
    cone->AddComponent<MeshRenderer>()->SetMaterial(material);
    guide->BranchCone = cone;
    return guide;
}

// The handle the player drags: a soft disc with a drag glyph, over the arrowhead.
Verdane::LineControl* BuildHandle(const Verdane::UiKit& a_oKit, Transform* a_oCanvas, const json& a_oGuide, uint32_t a_iBackdropMask) {
    const float size = Verdane::UiJson::Num(a_oGuide, "handleSize", 72.0f);
    SceneObject* o = a_oKit.Place("LineControl", a_oCanvas, {0, 0}, {0.5f, 0.5f}, {0, 0}, {size, size});
    auto* disc = o->AddComponent<Image>();
    disc->sprite = a_oKit.scene().Service<UIResources>().CircleSprite(128);
    disc->color = ToolUi::Colour(a_oGuide, "handleColour", {1, 1, 1, 0.33f});
    // The glyph is half the disc's size, 36 on a disc of 72. It ignores raycasts so that a press
    // lands on the disc, whose object carries the LineControl.
    a_oKit.Label(o->transform(), "Icon", Verdane::UiKit::Icon("e89f"), size * 0.5f, TextAnchor::MiddleCenter,
                 ToolUi::Colour(a_oGuide, "handleRingColour", {0.95f, 0.73f, 0.29f, 0.8f}), "Icons")->raycastTarget = false;
    auto* handle = o->AddComponent<Verdane::LineControl>();
    handle->oLayerMask = a_iBackdropMask;
    return handle;
}

// A plane that rays can hit but nobody sees: it gets a collider and no renderer. The tag tells the
// two planes apart, since both sit on the backdrop layer.
SceneObject* BuildPlane(Scene& a_oScene, const char* a_sName, const char* a_sTag, int a_iLayer, Transform* a_oParent) {
    SceneObject* o = a_oScene.CreateObject(a_sName, a_oParent);
    o->SetTag(a_sTag);
    o->SetLayer(a_iLayer);
    o->AddComponent<PlaneCollider>();
    return o;
}

Verdane::FastGrowthArrows* BuildArrows(Scene& a_oScene, const json& a_oContent, const GuideLook& a_oLook) {
    const json& j = Verdane::UiJson::Obj(a_oContent, "fastGrowthArrows");
    auto* arrows = a_oScene.CreateObject("FastGrowthArrows")->AddComponent<Verdane::FastGrowthArrows>();
    GuideLook look = a_oLook;
    arrows->oTemplate.path = "Prefabs/FastGrowthArrow";
    arrows->oTemplate.name = "FastGrowthArrow";
    // The look is captured by value because the builder is stored and can run after the look in
    // AssembleInput has gone out of scope. The inner scene and parent are those handed over at
    // that later call.
    arrows->oTemplate.build = [look](Scene& a_oScene, Transform* a_oParent) {
        SceneObject* arrow = a_oScene.CreateObject("FastGrowthArrow", a_oParent);
        BuildGuide(a_oScene, arrow, look, true);
        return arrow;
    };
    // The colour is taken only when it has exactly four entries; otherwise the component keeps its
    // own. Clamping comes before the narrowing cast: 300 becomes 255, where a bare cast to a byte
    // would wrap it to 44.
    if (auto it = j.find("colour"); it != j.end() && it->is_array() && it->size() == 4) {
        auto byte = [&](size_t i) { return static_cast<uint8_t>(std::clamp((*it)[i].get<int>(), 0, 255)); };
        arrows->FastGrowthColour = {byte(0), byte(1), byte(2), byte(3)};
    }
    arrows->fArrowSize = Verdane::UiJson::Num(j, "arrowSize", arrows->fArrowSize);
    std::string error;
    // The key is checked first because indexing a const json object with a missing key is not
    // allowed. A curve that is left out keeps the component's default, and a reported error only
    // logs a warning, so the assembly goes on.
    if (j.contains("scaleCurve")) arrows->acScaleCurve = CurveFromJson(j["scaleCurve"], &error);
    if (j.contains("alphaCurve")) arrows->acAlphaCurve = CurveFromJson(j["alphaCurve"], &error);
    if (!error.empty()) PlatformLog::Get().Warning("Fast-growth arrow curves: " + error);
    return arrows;
}

SceneObject* BuildWaterRing(Scene& a_oScene, const json& a_oContent, uint32_t a_iSoilMask, PlatformKind a_oPlatform) {
    const json& j = Verdane::UiJson::Obj(a_oContent, "waterRing");
    const float r = Verdane::UiJson::Num(j, "radius", 18.0f);
    Color c = ToolUi::Colour(j, "colour", {0.85f, 0.95f, 1.0f, 1.0f});
    // Sets the ring's strength alone; the alpha inside "colour" is overwritten for the vertices
    // and not passed to the material.
    const float alpha = Verdane::UiJson::Num(j, "alpha", 0.55f);
    Color clear = c;
    clear.a = 0.0f;
    Color solid = c;
    solid.a = 1.0f;
    LatheOptions o;
    o.segments = 40;
    o.profileColors = {clear, solid, solid, clear};
    // One colour per profile point, all at height 0, makes a flat ring with soft edges. With
    // radius 18 it fades in from 11.16 to 14.4, is solid to 15.84 and fades out at 18. The two
    // lists must keep the same length and order.
    auto mesh = MeshBuilder::Lathe({{r * 0.62f, 0.0f}, {r * 0.8f, 0.0f}, {r * 0.88f, 0.0f}, {r, 0.0f}}, o);
    auto material = std::make_shared<Material>(Shaders::ContactShadow);
    material->SetName("WaterAimRing");
    material->SetColor("_Color", {c.r, c.g, c.b, alpha});
    SceneObject* ring = a_oScene.CreateObject("WaterAimRing");
    ring->AddComponent<MeshFilter>(mesh);
    ring->AddComponent<MeshRenderer>()->SetMaterial(material);
    auto* aim = ring->AddComponent<WaterAimRing>();
    aim->soilMask = a_iSoilMask;
    aim->lift = Verdane::UiJson::Num(j, "lift", aim->lift);
    // A phone has no hovering pointer, so there the ring follows only a finger that is down.
    aim->followHover = !IsMobile(a_oPlatform);
    return ring;
}

// A thin bar along the bottom of the water tool's button, filled to the pot's level.
Image* BuildWaterGauge(const Verdane::UiKit& a_oKit, Toggle* a_oWaterToggle, const json& a_oContent) {
    // Without a water button there is nothing to hang the gauge on, and the caller stores null.
    if (!a_oWaterToggle) return nullptr;
    const json& j = Verdane::UiJson::Obj(a_oContent, "waterGauge");
    const float h = Verdane::UiJson::Num(j, "height", 6.0f);
    SceneObject* track = a_oKit.Node("WaterGauge", a_oWaterToggle->transform());
    auto* trackRect = track->GetComponent<RectTransform>();
    // The track spans 64% of the button's width, from 18% to 82%, and starts 2 units above its
    // lower edge; with the default height it reaches from 2 to 8.
    trackRect->SetAnchors({0.18f, 0.0f}, {0.82f, 0.0f});
    trackRect->SetOffsets({0.0f, 2.0f}, {0.0f, 2.0f + h});
    a_oKit.Panel(track, {0.25f, 0.37f, 0.29f, 0.16f}, static_cast<int>(h / 2))->raycastTarget = false;
    SceneObject* fillObject = a_oKit.Node("Level", track->transform());
    auto* fill = fillObject->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // Track and fill both let raycasts through, so the bar does not take presses meant for the
    // button beneath it.
    fill->raycastTarget = false;
    // The component sits on the track but drives the fill, writing its amount and colour every
    // frame, so neither needs a starting value here.
    auto* gauge = track->AddComponent<WaterLevelGauge>();
    gauge->fill = fill;
    gauge->colour = ToolUi::Colour(j, "colour", gauge->colour);
    gauge->lowColour = ToolUi::Colour(j, "lowColour", gauge->lowColour);
    gauge->lowLevel = Verdane::UiJson::Num(j, "lowLevel", gauge->lowLevel);
    return fill;
}

void BuildIndicators(const Verdane::UiKit& a_oKit, Transform* a_oCanvas, const json& a_oContent, PlatformKind a_oPlatform,
                     Verdane::UserInput& a_oInput) {
    const json& j = Verdane::UiJson::Obj(a_oContent, "holdIndicator");
    const float size = Verdane::UiJson::Num(j, "size", 74.0f);
    const Color ring = ToolUi::Colour(j, "ringColour", {1, 1, 1, 0.9f});
    const Color track = ToolUi::Colour(j, "trackColour", {0.25f, 0.37f, 0.29f, 0.2f});
    Image* remove = ToolUi::RadialIndicator(a_oKit, a_oCanvas, "HoldToRemove", size, ring, track,
                                           ToolUi::Colour(j, "deleteFillColour", {0.78f, 0.33f, 0.24f, 1}));
    Image* take = ToolUi::RadialIndicator(a_oKit, a_oCanvas, "HoldToTake", size, ring, track,
                                         ToolUi::Colour(j, "selectFillColour", {0.37f, 0.61f, 0.46f, 1}));
    // RadialIndicator hands back the fill image. Its parent is the object to show or hide, while
    // the image itself is what shows progress.
    a_oInput.oDeleteFillImage = remove;
    a_oInput.oDeleteOBJ = remove->transform()->parent()->gameObject();
    a_oInput.oSelectionFillImage = take;
    a_oInput.oSelectionOBJ = take->transform()->parent()->gameObject();
    // Both indicators start hidden.
    a_oInput.oDeleteOBJ->SetActive(false);
    a_oInput.oSelectionOBJ->SetActive(false);
    // Beside the finger on a phone (above it, clear of the hand); beside the arrow on a computer.
    a_oInput.vSelectionTimerOffset = Verdane::UiJson::V2(j, IsMobile(a_oPlatform) ? "offsetPhone" : "offsetDesktop",
                                                 a_oInput.vSelectionTimerOffset);
}

// The tools' toggles drive the input component from now on; the state follows its mode.
void BindTools(GardenScene& a_oGarden, Verdane::UserInput* a_oInput) {
    Verdane::Hud& hud = a_oGarden.hud.hud;
    // The position in this array is also the index in oToolToggles: grow 0, prune 1, water 2. Keep
    // the order when adding a tool. Any toggle may be null if the HUD lacks it.
    Toggle* toggles[] = {hud.growToggle, hud.pruneToggle, hud.waterToggle};
    for (size_t i = 0; i < 3; ++i) {
        if (!toggles[i]) continue;
        // Earlier listeners go first, so that a press is handled by the input component alone.
        // This must stay ahead of the AddListener calls below, or it would remove the new ones as
        // well.
        toggles[i]->onValueChanged.RemoveAllListeners();
        a_oInput->oToolToggles[i] = toggles[i];
    }
    if (hud.growToggle) hud.growToggle->onValueChanged.AddListener([a_oInput](bool on) { a_oInput->UI_GrowToggle(on); });
    if (hud.pruneToggle) hud.pruneToggle->onValueChanged.AddListener([a_oInput](bool on) { a_oInput->UI_PruneToggle(on); });
    if (hud.waterToggle) hud.waterToggle->onValueChanged.AddListener([a_oInput](bool on) { a_oInput->UI_WaterToggle(on); });
    // These links, like the listeners above, hold the plain component pointer, so the input
    // component has to live as long as the toggles and the state machine can call it.
    if (Verdane::UIStateManager* states = a_oGarden.hud.states) {
        states->links.updateInputModeUI = [a_oInput] { a_oInput->UpdateInputModeUI(); };
        states->links.deselectObject = [a_oInput](bool revert) { a_oInput->DeselectObject(revert); };
        states->links.backInGame = [a_oInput] { return a_oInput->HandleBackKey(); };
    }
}

} // namespace

GardenInput AssembleInput(Scene& a_oScene, const std::string& a_sContentDir, GardenScene& a_oGarden, PlatformKind a_oPlatform) {
    const json content = Verdane::UiJson::ReadFile(a_sContentDir + "/ui/garden_tools.json");
    const Verdane::UiKit kit(a_oScene, Verdane::UiStyle::FromFile(a_sContentDir + "/ui/screens.json"));
    GardenInput out;
    const int backdropLayer = static_cast<int>(Verdane::UiJson::Num(content, "backdropLayer", 9.0f));
    const uint32_t backdropMask = Physics::LayerBit(backdropLayer);
    // json::value throws on anything but an object, hence the check; without care content the soil
    // is taken to be on layer 8.
    const uint32_t soilMask = Physics::LayerBit(a_oGarden.care.is_object() ? a_oGarden.care.value("soilLayer", 8) : 8);
    Transform* canvas = a_oGarden.hud.hud.canvas ? a_oGarden.hud.hud.canvas->transform() : nullptr;
    // The input component takes the canvas as a UIScreen further down, so one is added here if
    // needed. A screen that is already there keeps its own settings.
    if (canvas && !canvas->gameObject()->GetComponent<Verdane::UIScreen>()) {
        auto* whole = canvas->gameObject()->AddComponent<Verdane::UIScreen>();
        whole->bRepositionAtStart = false;
        whole->fFadeOutSeconds = 1.0f;
    }

    out.cutLine = Verdane::DeleteLineGL::Build(a_oScene, kCutLineWidthPixels, kCutLineColour);
    out.backdrop = a_oScene.CreateObject("BackPlaneContainer");
    // The facer turns only the child plane. The container, which is what the input component
    // receives, keeps its own rotation.
    BuildPlane(a_oScene, "BackPlane", Verdane::LineControl::kBackdropTag, backdropLayer, out.backdrop->transform())
        ->AddComponent<BackdropFacer>();
    out.selectionPlane = BuildPlane(a_oScene, "SelectedObjectBackPlane", "WeedBackPlane", backdropLayer, nullptr);

    const GuideLook look = ReadGuideLook(Verdane::UiJson::Obj(content, "guide"));
    SceneObject* guideObject = a_oScene.CreateObject("GuideLine");
    out.guide = BuildGuide(a_oScene, guideObject, look, false);
    // Only the player's guide gets a tag and a collider on its cone; the arrows' cones have
    // neither. The default sphere of 7 is much wider than the cone's radius of 3, which makes the
    // arrowhead easier to hit.
    if (SceneObject* cone = out.guide->BranchCone.Get()) {
        cone->SetTag("LineControlArrow");
        cone->AddComponent<SphereCollider>()->radius = Verdane::UiJson::Num(Verdane::UiJson::Obj(content, "guide"), "coneColliderRadius", 7.0f);
    }
    if (canvas) {
        out.handle = BuildHandle(kit, canvas, Verdane::UiJson::Obj(content, "guide"), backdropMask);
        // Handle and guide refer to each other, so they are joined once both exist. Without a
        // canvas the guide simply has no handle.
        out.handle->oGrowthGuideLine = out.guide;
        out.handle->oCameraController = a_oGarden.rig.controller;
        out.guide->oGuideLineControl = out.handle;
    }
    out.arrows = BuildArrows(a_oScene, content, look);
    out.waterRing = BuildWaterRing(a_oScene, content, soilMask, a_oPlatform);

    out.input = a_oScene.CreateObject("UserInput")->AddComponent<Verdane::UserInput>();
    out.input->oPlatform = a_oPlatform;
    out.input->oGrowthGuideLine = out.guide;
    out.input->o_DeleteLine = out.cutLine;
    out.input->o_CameraController = a_oGarden.rig.controller;
    out.input->o_WeedSpawner = a_oGarden.weeds;
    out.input->tBackPlaneContainerTransform = out.backdrop;
    out.input->gSelectedObjectBackPlane = out.selectionPlane;
    // With no "selectionLayers" in the content, only layer 0 is in the mask.
    out.input->oSelectionLayerMask = LayerMask(content, "selectionLayers", Physics::LayerBit(0));
    if (canvas) {
        out.input->oUICanvas = canvas->gameObject()->GetComponent<Verdane::UIScreen>();
        BuildIndicators(kit, canvas, content, a_oPlatform, *out.input);
    }
    out.waterGauge = BuildWaterGauge(kit, a_oGarden.hud.hud.waterToggle, content);
    // Comes after the component has its references, because a toggle calls straight into it.
    BindTools(a_oGarden, out.input);
    if (Verdane::CameraController* camera = a_oGarden.rig.controller) {
        Verdane::UserInput* input = out.input;
        // Asked at the time of the drag, not copied now, so the camera sees the current press: a
        // left drag orbits only while the flag says the press was on the background.
        camera->oLinks.leftDragOrbits = [input] { return input->bPressOnBackground; };
    }
    if (a_oGarden.rig.root) {
        out.framing = a_oGarden.rig.root->AddComponent<Verdane::ViewFraming>();
        out.framing->oCameraController = a_oGarden.rig.controller;
        out.framing->oCameraZoom = a_oGarden.rig.zoom;
        // Pot and tree; the stand may run off the foot of the view like the table it is.
        if (a_oGarden.pot) out.framing->l_oFramedObjects.emplace_back(a_oGarden.pot);
        const json& framing = Verdane::UiJson::Obj(content, "framing");
        // The component's own value is passed as the fallback, so a missing key leaves it
        // unchanged.
        out.framing->fYoungTreeHeight = Verdane::UiJson::Num(framing, "youngTreeHeight", out.framing->fYoungTreeHeight);
        out.framing->fYoungTreeRadius = Verdane::UiJson::Num(framing, "youngTreeRadius", out.framing->fYoungTreeRadius);
    }
    return out;
}

// The order matters: the decorations are stored in the garden before AssembleInput receives it,
// and LinkDecorations needs both results.
void AssembleGardenPlay(Scene& a_oScene, const std::string& a_sContentDir, GardenScene& a_oGarden, PlatformKind a_oPlatform) {
    a_oGarden.decorations = AssembleDecorations(a_oScene, a_sContentDir, a_oGarden, a_oPlatform);
    a_oGarden.input = AssembleInput(a_oScene, a_sContentDir, a_oGarden, a_oPlatform);
    LinkDecorations(a_oGarden.decorations, a_oGarden.input);
}

} // namespace VerdaneApp
