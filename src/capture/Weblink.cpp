/*
 * Opens web pages and composed mails through the platform's URL handler. The link is built once,
 * at Start or on first use, and kept; a click hands it to OpenLink, which checks its kind before
 * the handler gets it.
 */
#include "capture/Weblink.h"

#include "core/logging/DebugTools.h"
#include "core/components/LinkText.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"

namespace Verdane {

bool OpenLink(engine::Scene& a_scene, const std::string& a_sURL, const std::string& a_sWho) {
    if (!engine::IsOpenableLink(a_sURL)) {
        TarnwickCore::DebugTools::Log("Not opening a link that is not http(s) or mailto: " + a_sURL.substr(0, 80), a_sWho);
        return false;
    }
    return a_scene.Service<engine::PlatformServices>().urls().OpenURL(a_sURL);
}

std::string Weblink::MyEscapeURL(const std::string& a_sText) { return TarnwickCore::MyEscapeURL(a_sText); }

const std::string& Weblink::Link() {
    // Once built, later edits to the public fields have no effect; only ChangeURL replaces the
    // link.
    if (bBuilt_) return sLink_;
    bBuilt_ = true;
    sLink_ = sURL;
    if (!bEmail) return sLink_;
    std::string body = sBodySubject;
    if (bSendDeviceInfo) body = TarnwickCore::AppendDeviceInfo(body, scene()->Service<engine::PlatformServices>().app().Device());
    sLink_ = TarnwickCore::MailLink(sURL, sEmailSubject, body);
    return sLink_;
}

void Weblink::ChangeURL(const std::string& a_sNewURL) {
    sURL = a_sNewURL;
    sLink_ = a_sNewURL;
    // Marking it built keeps Link from composing a mail around the new address, even with bEmail
    // set.
    bBuilt_ = true;
}

void Weblink::UI_ClickLink() { OpenLink(*scene(), Link(), "Weblink"); }

} // namespace Verdane
