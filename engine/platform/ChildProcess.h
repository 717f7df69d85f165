// Another program started with an argument vector (never through a shell, so no character of an
// argument is ever interpreted), its output read line by line without blocking.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess(); // a child still running is left to finish; its status is collected
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// argv[0] is looked up on PATH unless it holds a "/". captureOutput: the child's standard output
    /// comes back through ReadLines; otherwise it goes nowhere. False when the program cannot start.
    bool Start(const std::vector<std::string>& argv, bool captureOutput);
    /// Complete lines written since the last call, without their line breaks.
    std::vector<std::string> ReadLines();
    /// Whether the child still runs; once it has ended, its exit code (-1 for a signal).
    bool Running();
    std::optional<int> ExitCode() const { return exitCode_; }
    /// Ends the child (SIGTERM) and collects it.
    void Stop();
    /// Blocks until the child ends; its exit code.
    int Wait();
    pid_t pid() const { return pid_; }

    /// Runs a program to its end and returns its standard output (nullopt when it could not start or
    /// failed).
    static std::optional<std::string> Capture(const std::vector<std::string>& argv);
    /// Starts a program that goes on by itself (an opener); its end is collected in the background.
    static bool Detach(const std::vector<std::string>& argv);

private:
    void Collect(int status);
    void Drain();

    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    std::optional<int> exitCode_;
};

} // namespace engine
