// The tool's command line: a command, its positional arguments and its options, checked against
// what the command takes so that a misspelt option is an error, not a silent default.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VerdaneCli {

struct CliArgs {
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> values; // "--hours" -> "24"
    std::set<std::string> flags;               // "--water-daily"

    bool Has(const std::string& a_sName) const { return flags.count(a_sName) || values.count(a_sName); }
    std::string Value(const std::string& a_sName, const std::string& a_sDefault = {}) const;
};

struct CommandSpec {
    std::string name;
    int positional = 1;
    std::set<std::string> valueOptions; // options followed by a value
    std::set<std::string> flagOptions;
};

/// Parses argv against the specs; none with a_sError filled on a bad command line.
std::optional<CliArgs> ParseCliArgs(int argc, const char* const* argv, const std::vector<CommandSpec>& a_specs,
                                    std::string& a_sError);

std::optional<double> ParseNumber(const std::string& a_sText);
/// "640x480" -> 640, 480 (each 16..8192).
bool ParseSize(const std::string& a_sText, int& a_iWidth, int& a_iHeight);

} // namespace VerdaneCli
