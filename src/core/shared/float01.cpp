#include "core/shared/float01.h"

namespace TarnwickCore {

float float01::Clamp(float a_value) {
    // Written so NaN lands on 0 rather than leaking out of the [0, 1] promise.
    if (!(a_value >= 0.0f)) return 0.0f;
    return a_value < 1.0f ? a_value : 1.0f;
}

} // namespace TarnwickCore
