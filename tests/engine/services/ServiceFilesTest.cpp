#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ServicesTestSupport.h"
#include "engine/services/ServiceFiles.h"

using engine::ServiceFiles;
namespace fs = std::filesystem;

namespace {
class ServiceFilesTest : public ServicesTest {};
}  // namespace

// Something other than a plain file of sensible size in a service file's place: a read gives
// nothing (with a warning) and an append fails, at once, rather than blocking on a FIFO without
// a writer or reading a device until memory runs out; the player record is made afresh.
TEST_F(ServiceFilesTest, OnlyRegularFilesOfBoundedSizeAreReadOrGrown) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool readable, appendable;
        bool signsIn;  // a folder cannot be replaced by the new player's record
    };
    const Case cases[] = {
        {"a plain file", [](const fs::path& p) { std::ofstream(p) << "{}"; }, true, true, true},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, false, false, true},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false, false, true},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false, false, false},
        {"a file past the read limit",
         [](const fs::path& p) {
             std::ofstream{p};
             fs::resize_file(p, ServiceFiles::kMaxReadBytes + 1);
         },
         false, true, true},
        {"a file at the append limit",
         [](const fs::path& p) {
             std::ofstream{p};
             fs::resize_file(p, ServiceFiles::kMaxAppendedBytes);
         },
         false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dataDir / "player.json";
        fs::remove_all(file);
        c.make(file);
        engine::Debug::ClearEntries();
        EXPECT_EQ(ServiceFiles::Read(file.string()).has_value(), c.readable);
        EXPECT_EQ(engine::Debug::Contains(engine::LogType::Warning, "is not a regular file"), !c.readable);
        EXPECT_EQ(ServiceFiles::AppendLine(file.string(), "{}"), c.appendable);

        engine::OnlineServices::Reset();
        engine::AuthenticationService::Reset();
        engine::OnlineServices::Initialize();
        Frames(1);
        auto& auth = engine::AuthenticationService::Instance();
        auth.SignInAnonymouslyAsync();
        Frames(1);
        EXPECT_EQ(auth.IsSignedIn(), c.signsIn) << "a new player";
    }
    EXPECT_FALSE(ServiceFiles::Read((dataDir / "missing.json").string()));
}
