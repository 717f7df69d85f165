// How link buttons write their links: query values escaped for a URL, and support mails composed
// as "mailto:" links with the device's description in the body.
#pragma once

#include <string>

namespace engine {
struct DeviceInfo;
}

namespace TarnwickCore {

/// Percent-encodes the UTF-8 bytes of the text as a URL query value: letters, digits and "-_.~"
/// stay, every other byte becomes "%XX" (upper-case hex), and a space becomes "%20".
std::string MyEscapeURL(const std::string& a_sText);

/// The body followed by three blank-line breaks and the device lines.
std::string AppendDeviceInfo(const std::string& a_sBody, const engine::DeviceInfo& a_oDevice);

/// "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
std::string MailLink(const std::string& a_sAddress, const std::string& a_sSubject, const std::string& a_sBody);

} // namespace TarnwickCore
