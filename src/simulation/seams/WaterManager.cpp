/*
 * Reads and writes the shared water level, and passes each new level on to the tree if one exists.
 */
#include "simulation/seams/WaterManager.h"

#include "core/FloatVar.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/TreeManager.h"

namespace Verdane::Seams {

float WaterManager::CurrentWaterLevel() { return BonsaiGlobal::CurrentWaterLevel(); }

void WaterManager::SetWaterLevel(float a_fNewWaterLevel) {
    BonsaiGlobal::oWaterLevel()->SetValue(a_fNewWaterLevel);
    // Reads the level back so the tree gets the value after its range was applied.
    if (TreeManager* tree = TreeManager::Instance()) tree->SetTreeWaterValue(CurrentWaterLevel(), false);
}

void WaterManager::PassTime(float a_fSeconds) {
    SetWaterLevel(CurrentWaterLevel() - BonsaiGlobal::WaterDrainPerSecond() * a_fSeconds);
}

} // namespace Verdane::Seams
