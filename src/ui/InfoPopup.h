// The information popup: opens by itself once in the life of the installation, after some minutes
// of normal play, with a button to the community chat; the information button opens it again
// (the button stays, so the popup can always be reached).
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
}

namespace Verdane {

class UIScreen;

class InfoPopup : public engine::Component {
public:
    engine::Weak<UIScreen> oThisScreen;
    engine::Weak<engine::SceneObject> oInfoButton;
    bool bAppearAtStartup = false;
    float fDelayInSeconds = 0.0f;
    std::string sDiscordLink;
    bool bHasDisplayed = false;

    void Open();
    void Close();
    void UI_CloseButton() { Close(); }
    void UI_DiscordButton();
    void UI_DisplayButton();
    bool IsOpen() const { return bOpen_; }
    /// One frame of the countdown with this frame time; Update calls it.
    void CountDown(float a_fDeltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowInfoButton(bool a_bShow);
    bool bOpen_ = false;
};

} // namespace Verdane
