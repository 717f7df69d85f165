/*
 * Runs a program without a shell, collecting its standard output and error as one text under a
 * time limit. RunProcess finds the executable with FindInPath, spawns it with a pipe as its
 * output, lets Drain read until end of file or the deadline, then reaps the child. A result whose
 * started flag was not set means that nothing ran.
 */
#include "engine/platform/RunProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {
namespace {

constexpr size_t kMaxOutput = 16 * 1024;

// The pointers borrow the strings' storage, so the vector must outlive the spawn call and stay
// unchanged. The closing null marks the end of the array.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Reads what the child prints until it closes its end or the deadline passes.
bool Drain(int fd, std::string& out, std::chrono::steady_clock::time_point deadline) {
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Recomputed on each pass, so output or signals do not extend the limit. Less than a whole
        // millisecond left counts as passed.
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return false; // the deadline passed
        if (ready < 0) return true;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        // Output beyond the limit is still read but dropped, so the child does not block on a full
        // pipe. The size is checked before appending, so the text can pass kMaxOutput by up to
        // 4095 bytes.
        if (out.size() < kMaxOutput) out.append(buffer, static_cast<size_t>(n));
    }
}

} // namespace

std::string FindInPath(const std::string& program) {
    if (program.empty()) return {};
    // A name with a slash is taken as a path and not searched for.
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start);
        if (!candidate.empty()) {
            candidate += "/" + program;
            struct stat st {};
            // Directories usually carry the execute bit too, so the regular-file test is needed.
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

ProcessResult RunProcess(const std::vector<std::string>& argv, int timeoutMs,
                         const std::vector<std::string>& extraEnvironment) {
    ProcessResult result;
    if (argv.empty()) return result;
    const std::string program = FindInPath(argv[0]);
    if (program.empty()) return result;
    int fds[2];
    // Close-on-exec keeps other children spawned meanwhile from holding the write end open, which
    // would delay end of file. The duplicates made as 1 and 2 lose the flag and survive.
    if (::pipe2(fds, O_CLOEXEC) != 0) return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    std::vector<std::string> args = argv;
    std::vector<std::string> env = Environment(extraEnvironment);
    std::vector<char*> cargs = CStrings(args);
    std::vector<char*> cenv = CStrings(env);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, cargs.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return result;
    }
    result.started = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (!Drain(fds[0], result.output, deadline)) {
        ::kill(pid, SIGKILL);
        result.timedOut = true;
    }
    ::close(fds[0]);
    int status = 0;
    // Waiting is needed after a kill as well, or the child would remain as a zombie.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit code, so exitCode keeps its initial value.
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace engine
