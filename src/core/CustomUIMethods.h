// Seam: GetActive(toggle group) is written once the engine's UI toolkit has ToggleGroup and Toggle.
#pragma once

namespace TarnwickCore {

class CustomUIMethods {
public:
    CustomUIMethods() = delete;
};

} // namespace TarnwickCore
