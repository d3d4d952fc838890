/*
 * Checks which links Open passes on and which it refuses with a warning. A replacement launcher
 * records the argument lists, so no program is started; a second one that returns false covers the
 * failed start.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/services/UrlOpener.h"

using engine::UrlOpener;

// Only http and https links reach xdg-open, as one argument, never through a shell.
TEST(UrlOpener, OpensOnlyWebLinksAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    UrlOpener::SetLauncher([&launched](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/fenwatch/privacy", true},
        {"http://example.org/?q=a;b&c=$(id)", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm -rf", false},
        {"example.org", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        launched.clear();
        // Emptied for each case, so a warning from an earlier link cannot satisfy the check for
        // this one.
        engine::Debug::ClearEntries();
        EXPECT_EQ(UrlOpener::Open(c.url), c.opened);
        if (c.opened) {
            // The link must arrive unchanged: capitals stay, and characters such as ; and $( are
            // ordinary text.
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        } else {
            EXPECT_TRUE(launched.empty());
            EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "Link refused"));
        }
    }
    // A launcher that cannot start the program says so.
    UrlOpener::SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(UrlOpener::Open("https://example.org/"));
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "Cannot start xdg-open"));
    // The launcher is static and outlives the test, so it is put back for later ones.
    UrlOpener::SetLauncher(nullptr);
}
