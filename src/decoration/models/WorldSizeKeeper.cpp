/*
 * Divides the wanted world scale by the parent's accumulated scale per axis: 1 under a parent at 4
 * becomes 0.25 locally.
 */
#include "decoration/models/WorldSizeKeeper.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace Verdane::Models {

void WorldSizeKeeper::Apply() {
    engine::Transform* parent = transform()->parent();
    const engine::Vector3 p = parent ? parent->lossyScale() : engine::Vector3::one();
    // A parent axis near zero would blow the quotient up.
    auto Divide = [](float want, float by) { return std::fabs(by) > 1e-6f ? want / by : want; };
    transform()->SetLocalScale(
        {Divide(vWorldScale.x, p.x), Divide(vWorldScale.y, p.y), Divide(vWorldScale.z, p.z)});
}

} // namespace Verdane::Models
