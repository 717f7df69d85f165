// The tool's commands; each returns the process exit code (see Exit) and prints its report to out
// and its errors, prefixed with the tool's name, to err.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliArgs.h"

namespace VerdaneCli {

/// The command-line shape of every command, for the parser.
std::vector<CommandSpec> CommandSpecs();
const char* UsageText();

int RunInfo(const CliArgs& a_args);
int RunGrow(const CliArgs& a_args, const std::string& a_sContentDir);
int RunRender(const CliArgs& a_args, const std::string& a_sContentDir);
int RunCheck(const CliArgs& a_args, const std::string& a_sContentDir);
int RunTimeLapse(const CliArgs& a_args, const std::string& a_sContentDir);

/// An error line on stderr: "verdane-cli: <text>".
void PrintError(const std::string& a_sText);

} // namespace VerdaneCli
