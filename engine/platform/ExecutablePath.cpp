/*
 * Finds the running program's folder by reading the /proc/self/exe link and dropping the file name
 * from its target.
 */
#include "engine/platform/ExecutablePath.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::optional<std::string> ExecutableDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path().string();
}

} // namespace engine
