#include "core/components/LinkText.h"

#include "engine/platform/AppInfo.h"

namespace TarnwickCore {

std::string MyEscapeURL(const std::string& a_sText) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(a_sText.size() * 3);
    for (unsigned char c : a_sText) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
            continue;
        }
        // A query encoder writes a space as "+"; mail programs read "+" literally, so "%20" it is.
        if (c == ' ') {
            out += "%20";
            continue;
        }
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 0x0F];
    }
    return out;
}

std::string AppendDeviceInfo(const std::string& a_sBody, const engine::DeviceInfo& a_oDevice) {
    std::string body = a_sBody + "\r\n\r\n\r\nDevice Model: " + a_oDevice.model +
                       "\r\nOperating System: " + a_oDevice.operatingSystem +
                       "\r\nGraphics Device: " + a_oDevice.graphicsDeviceName;
    // Drivers that do not say how much memory they have report none; "Mem: 0" would mislead.
    if (a_oDevice.graphicsMemoryMB > 0) body += ", Mem: " + std::to_string(a_oDevice.graphicsMemoryMB);
    return body;
}

std::string MailLink(const std::string& a_sAddress, const std::string& a_sSubject, const std::string& a_sBody) {
    return "mailto:" + a_sAddress + "?subject=" + MyEscapeURL(a_sSubject) + "&body=" + MyEscapeURL(a_sBody);
}

} // namespace TarnwickCore
