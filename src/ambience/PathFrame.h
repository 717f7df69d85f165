// Fits a creature's authored paths to the garden as it is now: paths drawn for the first round
// pot's soil (or whole pot, rim included) are stretched across the soil (or pot) in use, and paths
// drawn round a crown follow the tree's crown as it grows, so creatures keep to the soil and round
// the tree whatever the pot and the tree's size. Heights are the creature's own (StayOnGround).
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
struct Bounds;
}

namespace Verdane {

class PathFrame : public engine::Component {
public:
    enum class Fit { Soil, Pot, Crown };

    Fit eFit = Fit::Soil;
    /// Half size in x and z of what the paths were drawn for.
    float fReferenceHalfSize = 114.0f;
    /// Crown: the smallest and largest scale, and how quickly the frame follows the crown (1/s).
    float fMinScale = 0.6f;
    float fMaxScale = 2.5f;
    float fFollowRate = 1.5f;
    /// Crown: the lowest the frame goes, so flights round a seedling stay clear of the soil.
    float fMinHeight = 30.0f;

    /// The box of the branch tips; false without a tree or before its first branch.
    static bool CrownBounds(engine::Bounds& a_oOut);

protected:
    void Start() override;
    void Update() override;

private:
    bool Target(engine::Vector3& a_vPosition, engine::Vector3& a_vScale) const;
    bool bPlaced = false;
};

} // namespace Verdane
