#pragma once
// Opens a web page in the system browser: `xdg-open URL`, started with an argument vector and
// never through a shell. Only http and https links are opened; any other link (another scheme,
// a control character or a blank inside, an empty text) is refused with a log line.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // Starts the program of argv[0] with these arguments; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // True when the link was handed to the browser.
    static bool Open(const std::string& url);
    static bool IsOpenable(const std::string& url);
    // Replaces how the program is started (tests, headless runs); nullptr restores xdg-open.
    static void SetLauncher(Launcher launcher);
    static bool HasLauncher();
};

}  // namespace engine
