/*
 * Rebuilds a row of markers and styles them by which slot is selected. GenerateCircles ends in
 * ChangeSelected, so new markers take on the remembered selection.
 */
#include "ui/SaveSlotCircleController.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Verdane {

namespace {
constexpr int kMaxRemovedPerCall = 100;
}

void SaveSlotCircleController::GenerateCircles(int a_iCount) {
    int removed = 0;
    for (const auto& c : l_oCircleList) {
        if (removed++ >= kMaxRemovedPerCall) break;
        if (engine::SceneObject* o = c.Get()) scene()->Destroy(o);
    }
    l_oCircleList.clear();
    // Without a builder or any slots, the row is simply left empty.
    if (!oCircleTemplate.build || a_iCount <= 0) return;
    for (int i = 0; i < a_iCount; ++i) {
        engine::SceneObject* marker = scene()->Instantiate(oCircleTemplate, transform());
        if (!marker) continue;
        auto* rt = marker->GetComponent<engine::RectTransform>();
        if (!rt) rt = marker->AddComponent<engine::RectTransform>();
        // Anchors are fractions of the row: with 4 slots, marker 1 spans 0.25 to 0.5. Zero offsets
        // make it fill that share exactly.
        rt->SetAnchors({static_cast<float>(i) / a_iCount, 0}, {static_cast<float>(i + 1) / a_iCount, 1});
        rt->SetOffsets({0, 0}, {0, 0});
        l_oCircleList.push_back(marker);
    }
    ChangeSelected(iSelectedSave);
}

void SaveSlotCircleController::ChangeSelected(int a_iNewSaveIndex) {
    iSelectedSave = a_iNewSaveIndex;
    for (size_t i = 0; i < l_oCircleList.size(); ++i) {
        engine::SceneObject* o = l_oCircleList[i].Get();
        // The list holds weak references, so a marker destroyed elsewhere is skipped.
        if (!o) continue;
        // An index outside the list matches nothing and leaves all markers small and faint.
        const bool chosen = static_cast<int>(i) == a_iNewSaveIndex;
        const float s = chosen ? 1.0f : fUnselectedScale;
        o->transform()->SetLocalScale({s, s, s});
        for (engine::Graphic* g : o->GetComponentsInChildren<engine::Graphic>(true)) g->color.a = chosen ? 1.0f : fUnselectedAlpha;
    }
}

} // namespace Verdane
