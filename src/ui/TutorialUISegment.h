// One layout of the tutorial panel (text only, picture and text, text with a link button): its
// own fading screen, the body text and, in the link layout, the button's label and link.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace Verdane {

class UIScreen;
class Weblink;

class TutorialUISegment : public engine::Component {
public:
    bool bHasButton = false;
    engine::Weak<engine::Text> ui_tDescriptionText;
    engine::Weak<engine::Text> ui_tButtonDescription;
    engine::Weak<Weblink> oLink;
    engine::Weak<UIScreen> oUIScreen;

    void Activate(const std::string& a_sText);
    void Activate(const std::string& a_sText, const std::string& a_sURL, const std::string& a_sButtonText);
    void Deactivate();

protected:
    void Awake() override;

private:
    UIScreen* Screen();
};

} // namespace Verdane
