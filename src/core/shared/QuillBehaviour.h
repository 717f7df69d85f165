// A lighter component base that only caches its own transform.
#pragma once

#include "engine/scene/Component.h"

namespace TarnwickCore {

class QuillBehaviour : public engine::Component {
public:
    engine::Transform* TransformRef();

private:
    // The own transform lives exactly as long as this component, so a plain pointer cannot dangle.
    engine::Transform* transformRef = nullptr;
};

} // namespace TarnwickCore
