/*
 * Runs the HTTP client as a child process and turns what it prints into an Answer. Get and Connect
 * only build the argument list and limits; Run spawns the helper, collects its standard output
 * through a pipe, reaps it and parses the reply. The calling thread blocks throughout, and only
 * Get can be cancelled from another thread.
 */
#include "engine/services/FetchHelper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

namespace engine {

namespace {

FetchHelper::Answer Run(const std::vector<std::string>& args, std::size_t maxOutput, long limitMs,
                        const std::atomic<bool>* cancel) {
    FetchHelper::Answer answer;
    const std::string path = FetchHelper::Path();
    int out[2];
    // Close-on-exec keeps both pipe ends from leaking into the helper; the dup2 action below gives
    // it the write end as standard output, without that flag.
    if (pipe2(out, O_CLOEXEC) != 0) {
        answer.failure = std::string("cannot start the HTTP client (") + std::strerror(errno) + ")";
        return answer;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> all{path};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(all.size() + 1);
    // These pointers refer into the strings of `all`, which must stay unchanged until the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or read would never report end of output after the
    // helper exits.
    close(out[1]);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (spawned != 0) {
        close(out[0]);
        answer.failure = "cannot start the HTTP client " + path + " (" + std::strerror(spawned) + ")";
        return answer;
    }
    // Read until the helper closes its output, it is cancelled, or it overstays its limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs + 1000);
    std::string output;
    bool cut = false;
    char buffer[16384];
    for (;;) {
        if ((cancel && cancel->load()) || std::chrono::steady_clock::now() > deadline) {
            cut = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        // The 50 ms wait bounds how long a silent helper can delay noticing a cancel or the
        // deadline.
        int ready = poll(&p, 1, 50);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        output.append(buffer, std::size_t(n));
        if (output.size() > maxOutput) {
            cut = true;
            answer.tooLarge = true;
            break;
        }
    }
    close(out[0]);
    // Killing comes before waitpid, which would otherwise wait for a helper that is still working.
    // The child is not yet reaped, so its pid cannot belong to another process.
    if (cut) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (answer.tooLarge) return answer;
    if (cut) {
        answer.failure = cancel && cancel->load() ? "cancelled" : "Timeout was reached";
        return answer;
    }
    // The first line is the verdict and the rest is the body: "ok 200\n{}" gives status 200 and
    // body "{}". Without a newline the whole output is the verdict, and a bare "ok" leaves status
    // 0.
    const auto eol = output.find('\n');
    const std::string head = output.substr(0, eol);
    if (head == "large") {
        answer.tooLarge = true;
    } else if (head == "ok" || head.rfind("ok ", 0) == 0) {
        answer.ok = true;
        if (head.size() > 3) answer.status = std::atol(head.c_str() + 3);
        if (eol != std::string::npos) answer.body = output.substr(eol + 1);
    } else if (head.rfind("fail ", 0) == 0) {
        answer.failure = head.substr(5);
    } else {
        answer.failure = "the HTTP client " + path + " gave no answer";
    }
    return answer;
}

}  // namespace

std::string FetchHelper::Path() {
    std::error_code ec;
    // The error-code overload does not throw; on failure the build-time path is used.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = self.parent_path() / "fenwatch-fetch";
        if (access(beside.c_str(), X_OK) == 0) return beside.string();
    }
    return FENWATCH_FETCH_HELPER;
}

FetchHelper::Answer FetchHelper::Get(const std::string& url, long connectTimeoutMs, long totalTimeoutMs,
                                     std::size_t maxBytes, const std::atomic<bool>& cancel) {
    // The answer's first line, then at most maxBytes of body.
    return Run({"get", url, std::to_string(connectTimeoutMs), std::to_string(totalTimeoutMs), std::to_string(maxBytes)},
               maxBytes + 64, totalTimeoutMs, &cancel);
}

FetchHelper::Answer FetchHelper::Connect(const std::string& url, long connectTimeoutMs) {
    return Run({"connect", url, std::to_string(connectTimeoutMs)}, 4096, connectTimeoutMs, nullptr);
}

}  // namespace engine
