/*
 * Derives the tree's growth rate from the soil water level and picks random spawn points. The
 * level lives in one slot, created on first use, which the accessors here share, so a replaced
 * variable affects growth from the next read.
 */
#include "simulation/BonsaiGlobal.h"

#include "core/shared/FloatVar.h"
#include "engine/math/Random.h"

namespace Verdane {

namespace {

std::shared_ptr<TarnwickCore::FloatVar> MakeWaterLevel() {
    return std::make_shared<TarnwickCore::FloatVar>(
        1.0f, TarnwickCore::MinMaxFloat(TarnwickCore::FloatRef(0.0f), TarnwickCore::FloatRef(1.0f)));
}

std::shared_ptr<TarnwickCore::FloatVar>& WaterLevelSlot() {
    static std::shared_ptr<TarnwickCore::FloatVar> level = MakeWaterLevel();
    return level;
}

} // namespace

// At full water this is 0.75 × 0.0005 = 0.000375; a level of 0.5 halves it and 0 stops growth.
float BonsaiGlobal::fTreeGrowthRate() { return Scaled(_fTreeGrowthRate) * CurrentWaterLevel(); }

const std::shared_ptr<TarnwickCore::FloatVar>& BonsaiGlobal::oWaterLevel() { return WaterLevelSlot(); }

void BonsaiGlobal::SetWaterLevelVariable(std::shared_ptr<TarnwickCore::FloatVar> a_oLevel) {
    // Null installs a fresh, full level; pointers copied out earlier still refer to the replaced
    // variable.
    WaterLevelSlot() = a_oLevel ? std::move(a_oLevel) : MakeWaterLevel();
}

float BonsaiGlobal::CurrentWaterLevel() { return WaterLevelSlot()->Value(); }

engine::Vector3 BonsaiGlobal::GetValidSpawnPoint(engine::Random& a_oRandom) {
    // The lower x bound subtracts the dead zone's (negative) edge, so the soil strip at x below −85
    // is never offered. Kept as it is: the weeds' and decorations' layout depends on it.
    const float minX = oSpawnCoordBounds.x - oObjectSpawnDeadZone.x;
    float x = 0.0f, z = 0.0f;
    // About 2.4% of draws (30 × 30 out of 185 × 200) hit the dead zone; after 100 misses the last
    // point is returned anyway.
    for (int attempt = 0; attempt < 100; ++attempt) {
        x = a_oRandom.Range(minX, oSpawnCoordBounds.y);
        z = a_oRandom.Range(oSpawnCoordBounds.z, oSpawnCoordBounds.w);
        if (PointOutsideDeadZone(x, z)) break;
    }
    return {x, 0.0f, z};
}

bool BonsaiGlobal::PointOutsideDeadZone(float x, float z) {
    const engine::Vector4& d = oObjectSpawnDeadZone;
    return !(d.x < x && x < d.y && d.z < z && z < d.w);
}

Platform BonsaiGlobal::oPlatform() {
    if (_oPlatform == Platform::Unknown) {
#if defined(__ANDROID__) || defined(VERDANE_IOS)
        _oPlatform = Platform::Mobile;
#else
        _oPlatform = Platform::PC;
#endif
    }
    return _oPlatform;
}

} // namespace Verdane
