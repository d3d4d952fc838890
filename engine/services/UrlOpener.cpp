/*
 * Checks a link and hands it to a helper process as one argument, so no shell interprets its
 * characters. Open runs the check first, then starts the program through the installed launcher
 * or, without one, through posix_spawnp. Its result says that the helper started, not that a page
 * appeared.
 */
#include "engine/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <thread>

#include "engine/core/Debug.h"

extern char** environ;

namespace engine {

namespace {
UrlOpener::Launcher g_launcher;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The link as a log line can show it: control characters become '?'.
std::string Printable(const std::string& url) {
    std::string out = url.substr(0, 200);
    for (auto& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

bool Spawn(const std::vector<std::string>& args) {
    // These pointers borrow from args, which outlives the spawn call; the closing null marks the
    // end of the vector.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reaped off the main thread: the browser helper may take its time.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so it is repeated; a finished child that nobody waits
        // for stays behind as a zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}
}  // namespace

bool UrlOpener::IsOpenable(const std::string& url) {
    std::size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() == rest) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Debug::LogWarning("Link refused (only http and https links are opened): \"" + Printable(url) + "\"");
        return false;
    }
    std::vector<std::string> argv = {"xdg-open", url};
    bool started = g_launcher ? g_launcher(argv) : Spawn(argv);
    if (!started) Debug::LogWarning("Cannot start xdg-open for \"" + url + "\"");
    return started;
}

void UrlOpener::SetLauncher(Launcher launcher) { g_launcher = std::move(launcher); }

bool UrlOpener::HasLauncher() { return static_cast<bool>(g_launcher); }

}  // namespace engine
