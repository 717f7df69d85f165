/*
 * Keeps a two-point screen-space line on the gesture ends held by the TreeManager and pulses its
 * colour on request. LateUpdate either copies the ends or advances a flash, so the line stays
 * where Flash put it until the pulse is over. EndFlash then puts back the saved colour and sets
 * the visibility from the remembered flag.
 */
#include "simulation/DeleteLineGL.h"

#include <cmath>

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

// Looked up on first use, so callers do not depend on Awake having run, and again whenever the
// weak reference is empty.
engine::LineRenderer* DeleteLineGL::Line() {
    if (!oLine) oLine = engine::Weak<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
    return oLine.Get();
}

// After the gesture code moved the line's ends this frame, so the drawing never lags a frame.
void DeleteLineGL::LateUpdate() {
    engine::LineRenderer* line = Line();
    TreeManager* tree = TreeManager::Instance();
    if (!line || !tree) return;
    if (bFlashing) return StepFlash(*line);
    line->SetPositions({tree->DeleteLineOrigin, tree->DeleteLineEnd});
}

void DeleteLineGL::SetDeleteLineVisible(bool a_bVisible) {
    // A new gesture ends a flash; hiding waits for the flash to end.
    if (a_bVisible) EndFlash();
    bVisibleAfterFlash = a_bVisible;
    if (bFlashing) return;
    if (engine::LineRenderer* line = Line()) line->SetEnabled(a_bVisible);
}

void DeleteLineGL::Flash() {
    engine::LineRenderer* line = Line();
    TreeManager* tree = TreeManager::Instance();
    if (!line || !tree) return;
    // Saved only when no flash is running; otherwise a second Flash would take a half-blended tint
    // for the line's own colour.
    if (!bFlashing) cLineColour = line->startColor;
    bFlashing = true;
    fFlashTimer = fFlashSeconds;
    bVisibleAfterFlash = line->enabled();
    line->SetPositions({tree->DeleteLineOrigin, tree->DeleteLineEnd});
    line->SetEnabled(true);
}

// Two quick pulses of the refusal colour over the line as it was drawn.
void DeleteLineGL::StepFlash(engine::LineRenderer& a_oLine) {
    fFlashTimer -= time().deltaTime;
    // Returning here also keeps a flash length of zero from reaching the division below.
    if (fFlashTimer <= 0.0f) return EndFlash();
    // The phase runs from 0 to 1 and the cosine makes two full turns: the pulse is 1 at phase 0, 0
    // at 0.25, 1 again at 0.5 and 0 at 0.75.
    const float phase = 1.0f - fFlashTimer / fFlashSeconds;
    const float pulse = 0.5f + 0.5f * std::cos(phase * 4.0f * 3.14159265f);
    engine::Color c = engine::Color::Lerp(cLineColour, cFlashColour, pulse);
    a_oLine.startColor = a_oLine.endColor = c;
}

void DeleteLineGL::EndFlash() {
    if (!bFlashing) return;
    bFlashing = false;
    fFlashTimer = 0.0f;
    engine::LineRenderer* line = Line();
    if (!line) return;
    line->startColor = line->endColor = cLineColour;
    line->SetEnabled(bVisibleAfterFlash);
}

// Reads the cached reference without a lookup, so it answers false until Line() has found the
// renderer.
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
