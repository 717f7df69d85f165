#include "ui/DeleteSaveScreen.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "simulation/Branch.h"
#include "simulation/LeafGrowth.h"
#include "simulation/TreeManager.h"
#include "ui/LoadScreen.h"

namespace Verdane {

namespace {
// Opacity on a material, blended only while it is below one, so a tree at rest draws as before.
void SetOpacity(engine::Renderer& r, float a_fOpacity) {
    engine::Material* m = r.material().get();
    if (!m) return;
    const bool fading = a_fOpacity < 0.999f;
    m->SetFloat("_Opacity", a_fOpacity);
    m->SetFloat("_Blend", fading ? 1.0f : 0.0f);
    // Blended draws go in the transparent queue; the queue at rest is kept on the material.
    if (fading && m->renderQueue() != engine::RenderQueue::Transparent) {
        m->SetFloat("_QueueAtRest", static_cast<float>(m->renderQueue()));
        m->SetRenderQueue(engine::RenderQueue::Transparent);
    }
    if (!fading && m->renderQueue() == engine::RenderQueue::Transparent && m->HasProperty("_QueueAtRest"))
        m->SetRenderQueue(static_cast<int>(m->GetFloat("_QueueAtRest")));
}
} // namespace

void DeleteSaveScreen::Start() {
    if (engine::Slider* s = o_DeleteSlider.Get()) s->onValueChanged.AddListener([this](float) { UpdateMaterials(); });
}

void DeleteSaveScreen::UpdateMaterials() {
    const engine::Slider* s = o_DeleteSlider.Get();
    const TreeManager* tree = TreeManager::Instance();
    if (!s || !tree) return;
    // At its start the slider means "not deleting": the tree is drawn whole, not at 0.9.
    const float opacity = s->value() <= s->minValue ? 1.0f : 0.9f - s->value();
    for (Branch* b : tree->Branches()) {
        if (auto* r = b->GetComponent<engine::Renderer>()) SetOpacity(*r, opacity);
        if (!b->oLeaf) continue;
        for (engine::Renderer* r : b->oLeaf->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) SetOpacity(*r, opacity);
    }
}

void DeleteSaveScreen::OnPointerUp(engine::PointerEventData&) { Release(); }

void DeleteSaveScreen::Release() {
    engine::Slider* s = o_DeleteSlider.Get();
    if (!s) return;
    if (s->value() >= kDeleteFraction * s->maxValue) {
        s->SetValue(s->maxValue);
        if (!oLoadScreen) oLoadScreen = LoadScreen::Find(*scene());
        if (LoadScreen* screen = oLoadScreen.Get()) screen->DeleteSave();
    }
    s->SetValue(s->minValue);
}

} // namespace Verdane
