// Invokes a bound handler list on request.
#pragma once

#include "core/shared/HandlerList.h"
#include "engine/scene/Component.h"

namespace TarnwickCore {

class RunFunction : public engine::Component {
public:
    VoidEvent functions;
    void Run() { functions.Invoke(); }
};

} // namespace TarnwickCore
