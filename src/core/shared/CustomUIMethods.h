// Small helpers over the UI toolkit that the game's screens share.
#pragma once

namespace engine {
class Toggle;
class ToggleGroup;
} // namespace engine

namespace TarnwickCore {

class CustomUIMethods {
public:
    CustomUIMethods() = delete;
    // The first toggle of the group that is on, or none.
    static engine::Toggle* GetActive(const engine::ToggleGroup* a_oGroup);
};

} // namespace TarnwickCore
