#include "GardenComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"

namespace VerdaneApp {

void ContactShadow::LateUpdate() {
    Verdane::TreeManager* tree = Verdane::TreeManager::Instance();
    float spread = 0.0f;
    if (tree) {
        engine::Vector3 lo = tree->vMinNodePos, hi = tree->vMaxNodePos;
        spread = std::max({std::fabs(lo.x), std::fabs(hi.x), std::fabs(lo.z), std::fabs(hi.z)});
    }
    float r = std::max(minRadius, spread * spreadFactor + minRadius * 0.5f);
    transform()->SetLocalScale({r, 1.0f, r});
}

void FastGrowthKey::Update() {
    if (!scene()->input().GetKeyDown(engine::KeyCode::F)) return;
    if (Verdane::TimeManager* clock = Verdane::TimeManager::Instance()) clock->UI_StartFastGrowthButton();
}

} // namespace VerdaneApp
