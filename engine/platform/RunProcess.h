// Runs a program to its end with an argument vector (never through a shell, so no argument is
// ever parsed as a command), with a time limit, its exit code and what it printed.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ProcessResult {
    bool started = false;  // false: the program could not be run at all
    bool timedOut = false; // killed after the time limit
    int exitCode = -1;     // the exit status when it exited normally
    std::string output;    // standard output and error together, capped
};

/// argv[0] is looked up in PATH unless it holds a "/". The child gets the caller's environment with
/// extra "NAME=VALUE" entries appended, standard input from /dev/null.
ProcessResult RunProcess(const std::vector<std::string>& argv, int timeoutMs = 10000,
                         const std::vector<std::string>& extraEnvironment = {});

/// The full path of a program found in PATH, or empty.
std::string FindInPath(const std::string& program);

} // namespace engine
