/*
 * Activates one child and deactivates its siblings.
 */
#include "core/components/EnableRandomChild.h"

#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"

namespace TarnwickCore {

void EnableRandomChild::Choose() {
    const auto& children = gameObject()->children();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    // With four children the draw gives 0, 1 or 2; a lone child is taken without a draw.
    const int chosen = n == 1 ? 0 : random().Range(0, n - 1);
    for (int i = 0; i < n; ++i) children[static_cast<size_t>(i)]->SetActive(i == chosen);
}

} // namespace TarnwickCore
