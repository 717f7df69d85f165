/*
 * Composes a web or mail link once and opens it on a click if its kind is allowed. Start and the
 * click both go through Link, so whichever comes first builds it.
 */
#include "core/components/URLButton.h"

#include "core/logging/DebugTools.h"
#include "core/components/LinkText.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {

std::string URLButton::MyEscapeURL(const std::string& a_sText) { return TarnwickCore::MyEscapeURL(a_sText); }

const std::string& URLButton::Link() {
    if (built_) return link_;
    // From here on the stored link is returned, so later changes to the fields have no effect.
    built_ = true;
    link_ = url;
    if (!email) return link_;
    std::string body = bodySubject;
    if (sendDeviceInfo) body = AppendDeviceInfo(body, scene()->Service<engine::PlatformServices>().app().Device());
    // For mail, url holds the bare address, as MailLink adds "mailto:" itself.
    link_ = MailLink(url, emailSubject, body);
    return link_;
}

void URLButton::UI_ClickLink() {
    const std::string& link = Link();
    if (!engine::IsOpenableLink(link)) {
        DebugTools::Log("Not opening a link that is not http(s) or mailto", "Tarnwick");
        return;
    }
    scene()->Service<engine::PlatformServices>().urls().OpenURL(link);
}

} // namespace TarnwickCore
