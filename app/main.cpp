// Entry point of the game executable.
#include <cstdio>
#include <string>

#include "AppOptions.h"
#include "GameLoop.h"
#include "TimeLapse.h"

// Exits with 2 when the options are rejected, 0 after printing the help that was asked for, and
// otherwise with whatever the chosen run returns.
int main(int argc, char** argv) {
    std::string error;
    auto options = VerdaneApp::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "verdane: %s\n%s", error.c_str(), VerdaneApp::UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(VerdaneApp::UsageText(), stdout);
        return 0;
    }
    // Returns here, so a time-lapse process never reaches RunGame.
    if (options->timeLapse) return VerdaneApp::RunTimeLapseCommand(options->dataDir, options->contentDir, options->timeLapseSlot);
    return VerdaneApp::RunGame(*options);
}
