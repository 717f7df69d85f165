// Seam: the trailer-recording component's save lock (ambience module), on the object "Trailer".
#pragma once

#include "engine/scene/Component.h"

namespace Verdane::Seams {

class TrailerScript : public engine::Component {
public:
    bool bSaveLocked = false;
};

} // namespace Verdane::Seams
