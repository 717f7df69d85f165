/*
 * Decides by scheme and characters whether a link may be opened; nothing is parsed beyond the
 * prefix. The logging opener reports that verdict without opening anything.
 */
#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool HasUnsafeChar(const std::string& url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Covers space, tab and line breaks; bytes from 0x80 up, as in UTF-8 text, pass.
        return u <= 0x20 || u == 0x7f;
    });
}

} // namespace

bool IsHttpAddress(const std::string& url) {
    if (HasUnsafeChar(url)) return false;
    for (const char* scheme : {"http://", "https://"})
        if (StartsWithNoCase(url, scheme)) return url.size() > std::char_traits<char>::length(scheme);
    return false;
}

bool IsOpenableLink(const std::string& url, bool allowStoreLinks) {
    if (IsHttpAddress(url)) return true;
    if (HasUnsafeChar(url)) return false;
    if (StartsWithNoCase(url, "mailto:")) return url.size() > 7;
    return allowStoreLinks && StartsWithNoCase(url, "market://") && url.size() > 9;
}

bool LoggedUrlOpener::OpenURL(const std::string& url) {
    PlatformLog::Get().Info("Links: would open " + url.substr(0, 200));
    return IsOpenableLink(url, true);
}

} // namespace engine
