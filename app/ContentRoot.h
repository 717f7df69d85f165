// Where the game's authored content is. The executable finds it once and passes it down to
// everything it builds: nothing below the app knows a content folder of its own.
#pragma once

#include <optional>
#include <string>

namespace VerdaneApp {

class ContentRoot {
public:
    /// A file every content folder has; a folder without it is not taken for one.
    static constexpr const char* kMarker = "scene/garden.json";
    /// Beside an installed executable (<prefix>/bin), the content is in <prefix>/share/verdane.
    static constexpr const char* kInstalled = "../share/verdane";

    /// The folder given on the command line when there is one (it must hold content), else
    /// "content" beside the executable (a build tree), else the installed folder. On failure the
    /// error says where it looked.
    static std::optional<std::string> Find(const std::string& a_sOverride, const std::optional<std::string>& a_sExeDir,
                                           std::string& a_sError);
    /// For the program running now.
    static std::optional<std::string> Find(const std::string& a_sOverride, std::string& a_sError);
    static bool Holds(const std::string& a_sDir);
};

} // namespace VerdaneApp
