// The framework's tutorial marker component; it carries no behaviour of its own.
#pragma once

#include "engine/scene/Component.h"

namespace TarnwickCore {

class TutorialManager : public engine::Component {};

} // namespace TarnwickCore
