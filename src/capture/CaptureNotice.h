// A short line telling the player what became of a capture ("Saved to Pictures"), shown for a few
// seconds and faded out, in real time. It never takes the pointer.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace Verdane {

class CaptureNotice : public engine::Component {
public:
    engine::Weak<engine::CanvasGroup> oGroup;
    engine::Weak<engine::Text> oText;
    float fSeconds = 3.5f;
    float fFadeSeconds = 0.4f;

    void Show(const std::string& a_sText);
    /// Gone at once (before a capture, so it is not in the picture).
    void Hide();
    const std::string& Shown() const { return sShown; }
    bool IsShowing() const { return fRemaining > 0.0f; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetOpacity(float a_fOpacity);

    float fRemaining = 0.0f;
    std::string sShown;
};

} // namespace Verdane
