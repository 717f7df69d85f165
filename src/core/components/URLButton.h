// The framework's link button: the same link composition as the game's Weblink under the
// framework's field names.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace TarnwickCore {

class URLButton : public engine::Component {
public:
    std::string url;
    bool email = false;
    bool sendDeviceInfo = true;
    std::string emailSubject;
    std::string bodySubject;

    void UI_ClickLink();
    static std::string MyEscapeURL(const std::string& a_sText);
    /// The link a click opens; a mail link is composed on first use.
    const std::string& Link();

protected:
    void Start() override { Link(); }

private:
    bool built_ = false;
    std::string link_;
};

} // namespace TarnwickCore
