// A link button: opens a web page, or composes a support mail with the device's description, with
// the system's handler. Only web and mail links are opened.
#pragma once

#include <string>

#include "core/shared/BehaviourExtended.h"

namespace Verdane {

class Weblink : public TarnwickCore::BehaviourExtended {
public:
    std::string sURL;
    bool bEmail = false;
    bool bSendDeviceInfo = true;
    std::string sEmailSubject;
    std::string sBodySubject;

    void UI_ClickLink();
    /// Replaces the whole link (a mail link already built included).
    void ChangeURL(const std::string& a_sNewURL);
    static std::string MyEscapeURL(const std::string& a_sText);
    /// The link a click opens; a mail link is composed on first use.
    const std::string& Link();

protected:
    void Start() override { Link(); }

private:
    bool bBuilt_ = false;
    std::string sLink_;
};

/// Opens a link through the scene's platform, refusing anything but http(s) and mailto links with
/// a log line; false when it was refused or could not be opened.
bool OpenLink(engine::Scene& a_scene, const std::string& a_sURL, const std::string& a_sWho);

} // namespace Verdane
