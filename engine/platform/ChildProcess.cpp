/*
 * Starts programs with posix_spawnp, gathers their output through a pipe and reaps them. Start
 * sets pid_ and, when capturing, out_; Drain moves what the pipe holds into buffer_, and ReadLines
 * takes whole lines from there. Running and Wait both reap the child and record the result in
 * exitCode_; once that is set, the pid is no longer waited on or signalled.
 */
#include "engine/platform/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace engine {

namespace {

// The pointers lead into the caller's strings, so argv must outlive the result unchanged. The
// closing null marks the end of the list for the spawn call.
std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// Starts the program with stdin from /dev/null and stdout into outWrite (or /dev/null).
pid_t Spawn(const std::vector<std::string>& argv, int outWrite, int outRead) {
    if (argv.empty() || argv[0].empty()) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outWrite >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outWrite, STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, outWrite);
        posix_spawn_file_actions_addclose(&actions, outRead);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> args = ArgvOf(argv);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

} // namespace

ChildProcess::~ChildProcess() {
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0 && !exitCode_) {
        const pid_t pid = pid_;
        // Waiting on a detached thread keeps the destructor from blocking and the ended child from
        // staying a zombie. The pid is copied because this object is gone by then.
        std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    }
}

bool ChildProcess::Start(const std::vector<std::string>& argv, bool captureOutput) {
    if (pid_ > 0 && !exitCode_) return false;
    exitCode_.reset();
    buffer_.clear();
    int pipeFds[2] = {-1, -1};
    if (captureOutput && ::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    pid_ = Spawn(argv, pipeFds[1], pipeFds[0]);
    // The parent must give up its copy of the write end, or a read would never see end of file
    // after the child exits.
    if (pipeFds[1] >= 0) ::close(pipeFds[1]);
    if (pid_ <= 0) {
        if (pipeFds[0] >= 0) ::close(pipeFds[0]);
        return false;
    }
    out_ = pipeFds[0];
    if (out_ >= 0) ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
    return true;
}

void ChildProcess::Drain() {
    if (out_ < 0) return;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) { // the child closed its end
            ::close(out_);
            out_ = -1;
        }
        // An empty non-blocking pipe also ends here, as a failed read; out_ then stays open for
        // the next call.
        return;
    }
}

std::vector<std::string> ChildProcess::ReadLines() {
    Drain();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl = buffer_.find('\n'); nl != std::string::npos; nl = buffer_.find('\n', start)) {
        lines.push_back(buffer_.substr(start, nl - start));
        start = nl + 1;
    }
    // A last piece without a line break waits for the next call: of "a\nb\nc", a and b are
    // returned and c stays.
    buffer_.erase(0, start);
    return lines;
}

void ChildProcess::Collect(int status) {
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::Running() {
    if (pid_ <= 0 || exitCode_) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    if (r == pid_) Collect(status);
    else exitCode_ = -1;
    return false;
}

void ChildProcess::Stop() {
    // Running() reaps a child that has already ended, so no signal is sent to a pid the system may
    // have given to another process.
    if (!Running()) return;
    ::kill(pid_, SIGTERM);
    Wait();
}

int ChildProcess::Wait() {
    if (pid_ <= 0) return -1;
    if (exitCode_) return *exitCode_;
    int status = 0;
    pid_t r;
    do r = ::waitpid(pid_, &status, 0);
    while (r < 0 && errno == EINTR);
    if (r == pid_) Collect(status);
    else exitCode_ = -1;
    return *exitCode_;
}

std::optional<std::string> ChildProcess::Capture(const std::vector<std::string>& argv) {
    ChildProcess child;
    if (!child.Start(argv, true)) return std::nullopt;
    ::fcntl(child.out_, F_SETFL, ::fcntl(child.out_, F_GETFL) & ~O_NONBLOCK); // read to the end
    while (child.out_ >= 0) child.Drain();
    // Comes after end of file, because a child stuck on a full pipe would never exit while nobody
    // reads.
    const int code = child.Wait();
    if (code != 0) return std::nullopt;
    return child.buffer_;
}

bool ChildProcess::Detach(const std::vector<std::string>& argv) {
    const pid_t pid = Spawn(argv, -1, -1);
    if (pid <= 0) return false;
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace engine
