// Opening a link with the system's handler: web pages in the browser, "mailto:" in the mail
// program, store pages in the store.
#pragma once

#include <string>
#include <vector>

namespace engine {

class IUrlOpener {
  public:
    virtual ~IUrlOpener() = default;
    /// False when the link was refused or nothing could open it.
    virtual bool OpenURL(const std::string& url) = 0;
};

/// "http://", "https://" and "mailto:" links (letter case of the scheme ignored), plus "market://"
/// when a store link is wanted; no control characters or spaces anywhere in the link.
bool IsOpenableLink(const std::string& url, bool allowStoreLinks = false);

/// An "http://" or "https://" address with the same character rules.
bool IsHttpAddress(const std::string& url);

/// Opens nothing and logs what it was asked to open (headless runs).
class LoggedUrlOpener final : public IUrlOpener {
  public:
    bool OpenURL(const std::string& url) override;
};

/// Test double: remembers what it was asked to open and opens nothing.
class RecordingUrlOpener final : public IUrlOpener {
  public:
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

} // namespace engine
