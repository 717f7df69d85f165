// Scene components of the garden's decoration assembly: the lock toggle's icon.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
class Toggle;
} // namespace engine

namespace VerdaneApp {

// Shows a closed or an open padlock on the lock toggle as it is on or off.
class LockToggleIcon : public engine::Component {
public:
    engine::Weak<engine::Toggle> toggle;
    engine::Weak<engine::Text> icon;
    std::string lockedGlyph, unlockedGlyph;

protected:
    void LateUpdate() override;
};

} // namespace VerdaneApp
