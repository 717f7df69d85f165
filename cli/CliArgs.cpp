/*
 * Reads a command line in one left-to-right pass, using the named command's spec to tell flags,
 * options with values and plain arguments apart. The first problem ends the parse with a message
 * and no result. Values are kept as text, and the two parsers at the end turn such text into
 * numbers and sizes.
 */
#include "cli/CliArgs.h"

#include <charconv>
#include <cmath>

namespace VerdaneCli {

// A flag given on the command line still yields the default here, since flags are kept in their
// own set.
std::string CliArgs::Value(const std::string& a_sName, const std::string& a_sDefault) const {
    auto found = values.find(a_sName);
    return found == values.end() ? a_sDefault : found->second;
}

namespace {

// The result points into a_specs, so it holds only while that vector is unchanged.
const CommandSpec* FindSpec(const std::vector<CommandSpec>& a_specs, const std::string& a_sName) {
    for (const CommandSpec& spec : a_specs)
        if (spec.name == a_sName) return &spec;
    return nullptr;
}

} // namespace

std::optional<CliArgs> ParseCliArgs(int argc, const char* const* argv, const std::vector<CommandSpec>& a_specs,
                                    std::string& a_sError) {
    if (argc < 2) {
        a_sError = "no command given";
        return std::nullopt;
    }
    CliArgs args;
    args.command = argv[1];
    const CommandSpec* spec = FindSpec(a_specs, args.command);
    if (!spec) {
        a_sError = "unknown command \"" + args.command + "\"";
        return std::nullopt;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() < 2 || arg[0] != '-' || arg == "-") {
            args.positional.push_back(arg);
        } else if (spec->flagOptions.count(arg)) {
            args.flags.insert(arg);
        } else if (spec->valueOptions.count(arg)) {
            if (i + 1 >= argc) {
                a_sError = arg + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like, so "--hours -5" stores "-5"; a
            // repeated option keeps its last value.
            args.values[arg] = argv[++i];
        } else {
            a_sError = args.command + " has no option " + arg;
            return std::nullopt;
        }
    }
    if (static_cast<int>(args.positional.size()) != spec->positional) {
        a_sError = args.command + " takes " + std::to_string(spec->positional) + " argument" +
                   (spec->positional == 1 ? "" : "s") + ", not " + std::to_string(args.positional.size());
        return std::nullopt;
    }
    return args;
}

std::optional<double> ParseNumber(const std::string& a_sText) {
    double value = 0.0;
    const char* end = a_sText.data() + a_sText.size();
    auto [ptr, ec] = std::from_chars(a_sText.data(), end, value);
    // The end check refuses trailing text such as "24h", and isfinite refuses "inf" and "nan",
    // which from_chars accepts.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool ParseSize(const std::string& a_sText, int& a_iWidth, int& a_iHeight) {
    const size_t x = a_sText.find('x');
    if (x == std::string::npos) return false;
    // Splitting at the first x leaves "480x2" from "640x480x2", which fails as a number.
    const std::optional<double> w = ParseNumber(a_sText.substr(0, x)), h = ParseNumber(a_sText.substr(x + 1));
    if (!w || !h || *w != std::floor(*w) || *h != std::floor(*h)) return false;
    // Both outputs stay untouched on failure, and the range check keeps the casts below within
    // int.
    if (*w < 16 || *h < 16 || *w > 8192 || *h > 8192) return false;
    a_iWidth = static_cast<int>(*w);
    a_iHeight = static_cast<int>(*h);
    return true;
}

} // namespace VerdaneCli
