// verdane-cli: the game's libraries without a window, for players with many trees and for us.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/ContentRoot.h"
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/TreeFile.h"
#include "engine/platform/PlatformLog.h"

int main(int argc, char** argv) {
    using namespace VerdaneCli;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "help") == 0)) {
        std::fputs(UsageText(), stdout);
        return kOk;
    }
    std::string error;
    const std::optional<CliArgs> args = ParseCliArgs(argc, argv, CommandSpecs(), error);
    if (!args) {
        PrintError(error);
        std::fputs(UsageText(), stderr);
        return kUsage;
    }
    // The game's developer log is not the tool's output: what matters is reported by the command.
    engine::PlatformLog::Get().SetStderrEnabled(false);
    if (args->command == "info") return RunInfo(*args);
    const std::optional<std::string> content = VerdaneApp::ContentRoot::Find(args->Value("--content-dir"), error);
    if (!content) {
        PrintError(error);
        return kUsage;
    }
    if (args->command == "grow") return RunGrow(*args, *content);
    if (args->command == "render") return RunRender(*args, *content);
    if (args->command == "timelapse") return RunTimeLapse(*args, *content);
    return RunCheck(*args, *content);
}
