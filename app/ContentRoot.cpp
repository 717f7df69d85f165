/*
 * Settles which folder the game reads its content from by testing places for the marker file and
 * returning the first that has it, in tidied form. An override is final: when it fails the test,
 * nowhere else is tried. The shorter Find only supplies the running executable's folder and leaves
 * the rest to the longer one.
 */
#include "ContentRoot.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/ExecutablePath.h"

namespace VerdaneApp {

namespace fs = std::filesystem;

namespace {

// "/usr/bin/../share/verdane" reads as "/usr/share/verdane" in the log and in paths handed on.
std::string Tidy(const fs::path& a_dir) {
    std::error_code ec;
    // weakly_canonical accepts a path whose tail does not exist, which the failure message needs
    // for candidates that were not found. On an error the path is only normalised as text.
    fs::path full = fs::weakly_canonical(a_dir, ec);
    return (ec ? a_dir.lexically_normal() : full).string();
}

} // namespace

bool ContentRoot::Holds(const std::string& a_sDir) {
    std::error_code ec;
    // With an error_code a missing or unreadable path gives false instead of throwing.
    return !a_sDir.empty() && fs::is_regular_file(fs::path(a_sDir) / kMarker, ec);
}

std::optional<std::string> ContentRoot::Find(const std::string& a_sOverride, const std::optional<std::string>& a_sExeDir,
                                             std::string& a_sError) {
    if (!a_sOverride.empty()) {
        if (Holds(a_sOverride)) return Tidy(a_sOverride);
        a_sError = "the content folder " + a_sOverride + " holds no game content (no " + kMarker + ")";
        return std::nullopt;
    }
    if (!a_sExeDir) {
        a_sError = "cannot tell where the executable is to find its content; give the folder with --content-dir";
        return std::nullopt;
    }
    const std::vector<fs::path> candidates = {fs::path(*a_sExeDir) / "content", fs::path(*a_sExeDir) / kInstalled};
    for (const fs::path& dir : candidates)
        if (Holds(dir.string())) return Tidy(dir);
    a_sError = "no game content beside the executable (" + Tidy(candidates[0]) + ") nor installed (" + Tidy(candidates[1]) +
               "); give the folder with --content-dir";
    return std::nullopt;
}

std::optional<std::string> ContentRoot::Find(const std::string& a_sOverride, std::string& a_sError) {
    return Find(a_sOverride, engine::ExecutableDirectory(), a_sError);
}

} // namespace VerdaneApp
