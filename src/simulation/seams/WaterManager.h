// Seam: the care module's water manager, as far as the clock and a new tree need it. The level is
// the real shared value (BonsaiGlobal::oWaterLevel), so growth follows it; soil, stream and
// warning are the care module's.
#pragma once

namespace Verdane::Seams {

class WaterManager {
public:
    static float CurrentWaterLevel();
    /// Sets the shared level (its range keeps it in [0, 1]) and hands it to the tree.
    static void SetWaterLevel(float a_fNewWaterLevel);
    static void ChangeWaterLevel(float a_fChange) { SetWaterLevel(CurrentWaterLevel() + a_fChange); }
    /// Drains for a_fSeconds of simulated time: a full pot is dry after the drainage time.
    static void PassTime(float a_fSeconds);
};

} // namespace Verdane::Seams
