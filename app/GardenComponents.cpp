/*
 * Small components that pass state between the simulation, the input code and the scene. Each
 * looks up what it needs at the moment of use, through a manager's Instance() or GetComponent, and
 * does without it when it is absent, so none of them stores a pointer that could go stale.
 */
#include "GardenComponents.h"

#include <algorithm>
#include <cmath>

#include "care/WaterManager.h"
#include "engine/input/InputState.h"
#include "engine/platform/PlatformLog.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "input/LockSwipe.h"
#include "input/MouseOver.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveSlots.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"
#include "ui/UIStateManager.h"

namespace VerdaneApp {

void ContactShadow::LateUpdate() {
    // Without a tree the spread stays 0 and the shadow falls back to minRadius.
    Verdane::TreeManager* tree = Verdane::TreeManager::Instance();
    float spread = 0.0f;
    if (tree) {
        engine::Vector3 lo = tree->vMinNodePos, hi = tree->vMaxNodePos;
        // The farthest horizontal reach from the origin on either axis; height (y) plays no part.
        spread = std::max({std::fabs(lo.x), std::fabs(hi.x), std::fabs(lo.z), std::fabs(hi.z)});
    }
    // With the defaults (14 and 0.55) a spread of 10 gives 12.5, raised to 14, while a spread of
    // 40 gives 22 + 7 = 29. The blob therefore starts to widen at a spread of about 12.7.
    float r = std::max(minRadius, spread * spreadFactor + minRadius * 0.5f);
    transform()->SetLocalScale({r, 1.0f, r});
}

void PointerHooks::OnPointerDown(engine::PointerEventData&) {
    if (auto* lock = GetComponent<Verdane::LockSwipe>()) lock->OnPointerDown();
}

void PointerHooks::OnPointerUp(engine::PointerEventData& e) {
    // The drag flag is the one part of the event data that these hooks pass on.
    if (auto* lock = GetComponent<Verdane::LockSwipe>()) lock->OnPointerUp(e.dragging);
}

void PointerHooks::OnPointerEnter(engine::PointerEventData&) {
    if (auto* over = GetComponent<Verdane::MouseOver>()) over->OnPointerEnter();
}

void PointerHooks::OnPointerExit(engine::PointerEventData&) {
    if (auto* over = GetComponent<Verdane::MouseOver>()) over->OnPointerExit();
}

void DebugKeys::Update() {
    if (!scene()->input().GetKeyDown(engine::KeyCode::G)) return;
    if (Verdane::TimeManager* clock = Verdane::TimeManager::Instance()) clock->DebugSkipHours(hoursPerPress);
}

std::string StartUpReport::Line() {
    const Verdane::SaveSlots* slots = Verdane::SaveSlots::Instance();
    const Verdane::ExternalFiles* settings = Verdane::ExternalFiles::Instance();
    // Without settings the index is -1, which IsValidIndex has to refuse: the index is cast to
    // size_t below only after that check.
    const int index = settings ? settings->iLastSaveSlot : -1;
    if (!slots || !slots->IsValidIndex(index)) return "No save slot is open";
    const Verdane::TimeManager* clock = Verdane::TimeManager::Instance();
    const long long waiting = clock ? std::llround(clock->fRemainingSecondsToPass) : 0;
    // The fast-growth offer is read from the clock's Paused mode, not from the seconds waiting.
    const bool offered = clock && clock->oGrowthMode == Verdane::GrowthMode::Paused;
    return "Opened save slot " + std::to_string(index) + " (" +
           slots->l_oSaveSlots[static_cast<size_t>(index)].GetPersistantFilePath() + "): " + std::to_string(waiting) +
           " s of growth waiting, fast growth " + (offered ? "offered" : "not offered");
}

void StartUpReport::Start() { engine::PlatformLog::Get().Info(Line()); }

} // namespace VerdaneApp
