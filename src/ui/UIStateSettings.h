// What a UI state does besides showing its panel: whether it is an in-game state and which
// background colours it blends to.
#pragma once

#include <memory>

namespace Verdane {

class BackgroundColour;

class UIStateSettings {
public:
    bool bSetBGColourOnActive = false;
    bool bIsInGame = false;
    std::shared_ptr<BackgroundColour> oBackgroundColour;

    bool IsInGame() const { return bIsInGame; }
    void SetActive(bool a_bOn) const;
};

} // namespace Verdane
