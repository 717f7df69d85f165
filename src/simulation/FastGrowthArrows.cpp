/*
 * Gives each branch present at the start of fast growth an arrow, grows the set in, and shrinks
 * and destroys it when the mode ends. Update compares the clock's mode with oCurrentState, so each
 * change acts once. The two routines move the shared fIndexPoint, and ApplyScale turns it into
 * size and opacity for the whole set through the two curves.
 */
#include "simulation/FastGrowthArrows.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "simulation/Branch.h"
#include "simulation/GrowthGuideLine.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"

namespace Verdane {

namespace {

// Changes opacity alone; each material keeps its own red, green and blue.
void SetAlpha(engine::Renderer* a_oRenderer, float a_fAlpha) {
    if (!a_oRenderer) return;
    for (const auto& m : a_oRenderer->materials()) {
        if (!m) continue;
        for (const char* name : {"_Color", "_OutlineColor"}) {
            engine::Color c = m->GetColor(name);
            c.a = a_fAlpha;
            m->SetColor(name, c);
        }
    }
}

} // namespace

void FastGrowthArrows::Update() {
    const TimeManager* clock = TimeManager::Instance();
    // Without a clock the mode counts as not fast, so arrows already shown are shrunk away.
    const bool fast = clock && clock->oGrowthMode == GrowthMode::FastGrowth;
    if (fast && oCurrentState != State::Created) {
        CreateArrows();
        oCurrentState = State::Created;
        StartRoutine(ScaleUp());
        return;
    }
    if (!fast && oCurrentState == State::Created) {
        StartRoutine(ScaleDown());
        oCurrentState = State::Destroyed;
    }
}

// Only the branches there at the start get an arrow; a branch that sprouts meanwhile has none.
void FastGrowthArrows::CreateArrows() {
    // A shrinking set still under way would take the fresh arrows with it when it ends.
    StopAllRoutines();
    // Clears arrows left by a shrink that was cut short, since its routine no longer gets to
    // remove them.
    DestroyArrows();
    TreeManager* tree = TreeManager::Instance();
    if (!tree || !oTemplate.build) return;
    for (Branch* branch : tree->Branches()) {
        engine::SceneObject* arrow = scene()->Instantiate(oTemplate);
        if (!arrow) continue;
        // Listed before the guide is looked up, so DestroyArrows also removes an arrow that has no
        // guide.
        oLineArrows.emplace_back(arrow);
        GrowthGuideLine* guide = arrow->GetComponentInChildren<GrowthGuideLine>(true);
        if (!guide) continue;
        // Marked before it is shown a branch: an arrow shows the way, it does not give a new one.
        guide->bIsFastGrowthArrow = true;
        guide->ChangeSelected(branch);
        guide->SetGuideLineVisible(true);
        guide->SetLineAndArrowColor(FastGrowthColour.r, FastGrowthColour.g, FastGrowthColour.b, FastGrowthColour.a);
    }
    // Applied after the colours, because it overwrites their alpha. With the default linear
    // curves, index 0 means size 0 and alpha 0, so the arrows start out invisible.
    fIndexPoint = 0.0f;
    ApplyScale();
}

engine::Routine FastGrowthArrows::ScaleUp() {
    fIndexPoint = 0.0f;
    // fGrowSpeed is a duration in seconds: at 5, a frame of 0.02 s adds 0.004. The step that
    // passes 1 is still applied before the loop ends.
    while (fIndexPoint <= 1.0f) {
        fIndexPoint += time().deltaTime / fGrowSpeed;
        ApplyScale();
        co_await engine::NextFrame{};
    }
}

engine::Routine FastGrowthArrows::ScaleDown() {
    fIndexPoint = 1.0f;
    // Starts from the size the cones have now, so ending fast growth early causes no jump: a cone
    // at 0.4 with fArrowSize 1 starts at 0.4 and is gone after 0.2 s. Reading size back as index
    // fits a linear scale curve.
    for (const auto& a : oLineArrows)
        if (engine::SceneObject* arrow = a.Get())
            if (GrowthGuideLine* guide = arrow->GetComponentInChildren<GrowthGuideLine>(true); guide && guide->BranchCone)
                fIndexPoint = fArrowSize > 0.0f ? guide->BranchCone->transform()->localScale().x / fArrowSize : 0.0f;
    while (fIndexPoint >= 0.0f) {
        fIndexPoint -= time().deltaTime / fShrinkSpeed;
        // Leaves before applying, so the curves are not evaluated below 0.
        if (fIndexPoint < 0.0f) break;
        ApplyScale();
        co_await engine::NextFrame{};
    }
    DestroyArrows();
}

// Arrow guides skip their own zoom scaling, so the sizes set here are not overwritten by it.
void FastGrowthArrows::ApplyScale() {
    const float s = acScaleCurve.Evaluate(fIndexPoint) * fArrowSize;
    const float alpha = acAlphaCurve.Evaluate(fIndexPoint);
    for (const auto& a : oLineArrows) {
        engine::SceneObject* arrow = a.Get();
        GrowthGuideLine* guide = arrow ? arrow->GetComponentInChildren<GrowthGuideLine>(true) : nullptr;
        if (!guide) continue;
        if (engine::SceneObject* cone = guide->BranchCone.Get()) {
            cone->transform()->SetLocalScale({s, s, s});
            SetAlpha(cone->GetComponentInChildren<engine::Renderer>(true), alpha);
        }
        if (engine::LineRenderer* line = guide->oGuideLine.Get()) {
            line->startWidth = line->endWidth = 2.0f * s;
            SetAlpha(line, alpha);
            // The line carries its colour in its end colours as well as in its materials, so both
            // get the new alpha.
            line->startColor.a = line->endColor.a = alpha;
        }
    }
}

void FastGrowthArrows::DestroyArrows() {
    // Arrows that are already gone leave empty weak references, which are skipped.
    for (auto it = oLineArrows.rbegin(); it != oLineArrows.rend(); ++it)
        if (engine::SceneObject* arrow = it->Get()) scene()->Destroy(arrow);
    oLineArrows.clear();
}

} // namespace Verdane
