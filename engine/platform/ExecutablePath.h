// Where the running program's file is, for finding what was installed beside it.
#pragma once

#include <optional>
#include <string>

namespace engine {

/// The folder of the running executable (links resolved), or none when the system does not say.
std::optional<std::string> ExecutableDirectory();

} // namespace engine
