#include "simulation/DeleteLineGL.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"
#include "simulation/TreeManager.h"

namespace Verdane {

void DeleteLineGL::Awake() {
    engine::LineRenderer* line = Line();
    if (!line) return;
    line->space = engine::LineSpace::Screen;
    line->SetPositionCount(2);
}

engine::LineRenderer* DeleteLineGL::Line() {
    if (!oLine) oLine = engine::Weak<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
    return oLine.Get();
}

// After the gesture code moved the line's ends this frame, so the drawing never lags a frame.
void DeleteLineGL::LateUpdate() {
    engine::LineRenderer* line = Line();
    TreeManager* tree = TreeManager::Instance();
    if (!line || !tree) return;
    line->SetPositions({tree->DeleteLineOrigin, tree->DeleteLineEnd});
}

void DeleteLineGL::SetDeleteLineVisible(bool a_bVisible) {
    if (engine::LineRenderer* line = Line()) line->SetEnabled(a_bVisible);
}

bool DeleteLineGL::IsVisible() const {
    const engine::LineRenderer* line = oLine.Get();
    return line && line->enabled();
}

DeleteLineGL* DeleteLineGL::Build(engine::Scene& a_oScene, float a_fWidthPixels, engine::Color a_cColour) {
    engine::SceneObject* o = a_oScene.CreateObject("DeleteLine");
    auto* line = o->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = a_fWidthPixels;
    line->startColor = line->endColor = a_cColour;
    DeleteLineGL* gl = o->AddComponent<DeleteLineGL>();
    gl->SetDeleteLineVisible(false);
    return gl;
}

} // namespace Verdane
