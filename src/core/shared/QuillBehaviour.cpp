/*
 * Looks the transform up on first use and returns the stored pointer afterwards.
 */
#include "core/shared/QuillBehaviour.h"

namespace TarnwickCore {

engine::Transform* QuillBehaviour::TransformRef() {
    if (!transformRef) transformRef = transform();
    return transformRef;
}

} // namespace TarnwickCore
