// The frame loop of the executable: window or headless device, input pump and script replay,
// frame pacing at the scene's target frame rate, screenshots.
#pragma once

#include <memory>
#include <string>

#include "AppOptions.h"

namespace VerdaneApp {

// Runs the game as the options say; returns the process exit code.
int RunGame(const AppOptions& options);

} // namespace VerdaneApp
