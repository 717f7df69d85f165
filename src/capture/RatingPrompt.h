// Asks the player, once, to rate the game: in the store on phones, on the game's web page on a
// computer. Either answer closes it for good.
#pragma once

#include <functional>
#include <string>

#include "core/shared/BehaviourExtended.h"
#include "engine/scene/Object.h"

namespace Verdane {

class UIScreen;

class RatingPrompt : public TarnwickCore::BehaviourExtended {
public:
    engine::Weak<UIScreen> oUIScreen;
    std::string sSettingsIdentifier = "RatingPrompt";
    /// Where a computer sends the player to rate (a setting; the store link is for phones).
    std::string sWebPageURL;
    /// Another card where the prompt shows (a popup): the prompt is not shown then either.
    std::function<bool()> fnWaitWhile;

    void UI_Display();
    void ShowPrompt();
    void UI_RequestRating();
    void UI_Close() { Close(); }
    void Close();
    /// The link the rating button opens on this platform.
    std::string RatingLink();

protected:
    void Awake() override;
};

} // namespace Verdane
