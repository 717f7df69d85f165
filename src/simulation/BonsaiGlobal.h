// The simulation's constants and the growth rates derived from them. Every raw rate passes through
// one ratio, so the whole simulation runs faster or slower by changing that ratio alone.
#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Random;
}
namespace TarnwickCore {
class FloatVar;
}

namespace Verdane {

enum class Platform { Mobile = 0, PC = 1, Unknown = 2 };

class BonsaiGlobal {
public:
    BonsaiGlobal() = delete;

    static inline bool bTrailerMode = false;

    static constexpr float fWorldToGameTimeRatio = 0.0005f;
    static constexpr float fWeedRemovalDistance = 20.0f;
    static constexpr float fTimeForHoldDelete = 1.25f;
    static constexpr float fDistanceBetweenNodes = 1.0f;
    static constexpr float fMaxDistanceFromSeed = 300.0f;
    static constexpr float fDistanceFromSeedForGrowthSlowdown = 150.0f;
    static constexpr float fTrunkMaxRadius = 10.0f;
    static constexpr float fChildBranchRadiusRatio = 1.0f;
    static constexpr float fLeafMaxScale = 100.0f;
    static constexpr float fWaterDrainageTime = 72.0f;
    static constexpr float fWaterFlashTime = 0.1f;
    /// (min x, max x, min z, max z) of the soil where objects may be spawned.
    static constexpr engine::Vector4 oSpawnCoordBounds{-100.0f, 100.0f, -100.0f, 100.0f};
    /// (min x, max x, min z, max z) around the trunk where nothing is spawned.
    static constexpr engine::Vector4 oObjectSpawnDeadZone{-15.0f, 15.0f, -15.0f, 15.0f};

    static float ofWorldToGameTimeRatio() { return fWorldToGameTimeRatio; }
    /// World units per simulated second; scales with the soil water level.
    static float fTreeGrowthRate();
    static float fAttemptNewBranchGrowthPeriod() { return Scaled(_fAttemptNewBranchGrowthPeriod); }
    static float fWeedGrowthPeriod() { return Scaled(_fWeedGrowthPeriod); }
    static float fLeafGrowthRate() { return Scaled(_fLeafGrowthRate); }
    static float fLeafAngleRate() { return Scaled(_fLeafAngleRate); }
    static float WaterDrainPerSecond() { return 1.0f / (fWaterDrainageTime * 3600.0f); }

    /// The soil water level, a shared value kept in [0, 1]; the water manager writes it and every
    /// growth step reads it. Starts full.
    static const std::shared_ptr<TarnwickCore::FloatVar>& oWaterLevel();
    /// Puts an authored value in place of the built-in one (the water manager's own asset).
    static void SetWaterLevelVariable(std::shared_ptr<TarnwickCore::FloatVar> a_oLevel);
    static float CurrentWaterLevel();

    /// A random soil point outside the dead zone; x never lies below the dead zone's min x plus the
    /// area's, that is −85.
    static engine::Vector3 GetValidSpawnPoint(engine::Random& a_oRandom);
    /// False exactly when the point lies strictly inside the dead zone.
    static bool PointOutsideDeadZone(float x, float z);

    /// Mobile on Android and iOS, PC elsewhere; resolved on the first read.
    static Platform oPlatform();

private:
    // With the ratio in double, whole figures stay whole: in float 100000 × 0.0005 is 50.0000038,
    // and a timer counting 50-second periods would miss the last one of every whole multiple.
    static float Scaled(float a_fRaw) { return static_cast<float>(static_cast<double>(a_fRaw) * 0.0005); }

    static constexpr float _fTreeGrowthRate = 0.75f;
    static constexpr float _fAttemptNewBranchGrowthPeriod = 100000.0f;
    static constexpr float _fWeedGrowthPeriod = 36000000.0f;
    static constexpr float _fLeafGrowthRate = 4.0f;
    static constexpr float _fLeafAngleRate = 0.5f;
    static inline Platform _oPlatform = Platform::Unknown;
};

} // namespace Verdane
