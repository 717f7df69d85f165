/*
 * Runs the desktop's own helper programs and tidies what they answer. Opening a path starts a
 * detached process, while the pictures folder comes from captured output that is trimmed, compared
 * with the home folder and then kept for later calls. Clipboard text goes to the callback given at
 * construction.
 */
#include "engine/platform/DesktopShell.h"

#include <cstdlib>
#include <optional>

#include "engine/platform/ChildProcess.h"

namespace engine {

namespace {

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    size_t start = 0;
    while (start < s.size() && s[start] == ' ') ++start;
    return s.substr(start);
}

// Keeps a lone "/", so the root folder does not become an empty string.
std::string WithoutTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

} // namespace

XdgDesktopShell::XdgDesktopShell(ClipboardWriter clipboard) : clipboard_(std::move(clipboard)) {}

// Without a writer this returns false, since calling an empty std::function would throw.
bool XdgDesktopShell::SetClipboardText(const std::string& text) { return clipboard_ && clipboard_(text); }

bool XdgDesktopShell::OpenWithSystem(const std::string& path) {
    // A leading "-" would read as an option of the opener.
    if (path.empty() || path.front() == '-') return false;
    return ChildProcess::Detach({"xdg-open", path});
}

std::string XdgDesktopShell::ChoosePicturesFolder(const std::string& toolOutput, const std::string& home) {
    const std::string answer = WithoutTrailingSlash(Trimmed(toolOutput));
    const std::string homeFolder = WithoutTrailingSlash(home);
    // The home folder counts as no answer: "/home/u/\n" with home "/home/u" gives
    // "/home/u/Pictures".
    if (!answer.empty() && answer.front() == '/' && answer != homeFolder) return answer;
    if (homeFolder.empty() || homeFolder.front() != '/') return {};
    return homeFolder + "/Pictures";
}

std::string XdgDesktopShell::PicturesFolder() {
    if (asked_) return pictures_;
    // Set before the tool runs, so a failed attempt is remembered too and not repeated.
    asked_ = true;
    const std::optional<std::string> out = ChildProcess::Capture({"xdg-user-dir", "PICTURES"});
    const char* home = std::getenv("HOME");
    pictures_ = ChoosePicturesFolder(out.value_or(""), home ? home : "");
    return pictures_;
}

} // namespace engine
