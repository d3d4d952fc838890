#include "ServicesTestSupport.h"

using engine::AuthenticationService;

namespace {
class AuthenticationTest : public ServicesTest {
protected:
    struct Notices {
        int signedIn = 0;
        std::vector<std::string> failures;
    };
    // Returns a copy taken before anything has happened; read the live counts through the notices
    // member.
    Notices Listen() {
        auto& auth = AuthenticationService::Instance();
        // The listeners share ownership of the record, so it stays valid for as long as either of
        // them is held.
        auto n = std::make_shared<Notices>();
        notices = n;
        auth.AddSignedInListener([n] { ++n->signedIn; });
        auth.AddSignInFailedListener([n](const std::string& why) { n->failures.push_back(why); });
        return *n;
    }
    std::shared_ptr<Notices> notices;
};
}  // namespace

TEST_F(AuthenticationTest, SignInNeedsTheOnlineServices) {
    Listen();
    AuthenticationService::Instance().SignInAnonymouslyAsync();
    Frames(2);
    EXPECT_EQ(notices->signedIn, 0);
    ASSERT_EQ(notices->failures.size(), 1u);
    EXPECT_EQ(notices->failures[0], "the online services have not started");
    EXPECT_FALSE(AuthenticationService::Instance().IsSignedIn());
    // A refused sign-in must not leave a player behind on disk.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "player.json"));
}

// The first sign-in creates the player and keeps it; a later process signs in as the same one.
TEST_F(AuthenticationTest, ThePlayerIsKeptInTheDataFolder) {
    engine::OnlineServices::Initialize();
    Frames(1);
    Listen();
    auto& auth = AuthenticationService::Instance();
    EXPECT_FALSE(auth.SessionTokenExists());
    auth.SignInAnonymouslyAsync();
    EXPECT_EQ(notices->signedIn, 0) << "answers on a later frame";
    Frames(1);
    EXPECT_EQ(notices->signedIn, 1);
    EXPECT_TRUE(auth.IsSignedIn());
    EXPECT_TRUE(auth.SessionTokenExists());
    EXPECT_EQ(auth.PlayerId().size(), 32u);
    // rfind with position 0 matches only at the start, so this is a prefix check.
    EXPECT_EQ(auth.PlayerName().rfind("Player#", 0), 0u) << auth.PlayerName();
    // Copied before Reset, so the comparison does not depend on the old instance.
    const std::string id = auth.PlayerId(), name = auth.PlayerName();

    AuthenticationService::Reset();  // a later process
    auto& again = AuthenticationService::Instance();
    // The token is known from the kept file, while being signed in lasts only as long as the
    // instance.
    EXPECT_TRUE(again.SessionTokenExists());
    EXPECT_FALSE(again.IsSignedIn());
    again.SignInAnonymouslyAsync();
    Frames(1);
    EXPECT_EQ(again.PlayerId(), id);
    EXPECT_EQ(again.PlayerName(), name);

    // A damaged file gives a new player rather than a failure.
    std::ofstream(dataDir / "player.json", std::ios::trunc) << "{\"playerId\":";
    AuthenticationService::Reset();
    AuthenticationService::Instance().SignInAnonymouslyAsync();
    Frames(1);
    EXPECT_TRUE(AuthenticationService::Instance().IsSignedIn());
    EXPECT_NE(AuthenticationService::Instance().PlayerId(), id);
}

// A kept player whose record is there but cannot be read this time is not replaced by a new one:
// the sign-in fails, and once the record reads again it signs in as the same player. The read
// meets a real I/O error: a link to /proc/self/mem is a regular file whose first bytes fail.
TEST_F(AuthenticationTest, APlayerRecordThatCannotBeReadIsNotReplaced) {
    namespace fs = std::filesystem;
    engine::OnlineServices::Initialize();
    Frames(1);
    AuthenticationService::Instance().SignInAnonymouslyAsync();
    Frames(1);
    const std::string id = AuthenticationService::Instance().PlayerId();
    ASSERT_FALSE(id.empty());
    const fs::path record = dataDir / "player.json", kept = dataDir / "kept.json";
    fs::rename(record, kept);
    fs::create_symlink("/proc/self/mem", record);

    AuthenticationService::Reset();
    Listen();
    AuthenticationService::Instance().SignInAnonymouslyAsync();
    Frames(1);
    EXPECT_FALSE(AuthenticationService::Instance().IsSignedIn());
    ASSERT_EQ(notices->failures.size(), 1u);
    EXPECT_NE(notices->failures[0].find("cannot read the player"), std::string::npos) << notices->failures[0];
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "Input/output error"));
    EXPECT_TRUE(fs::is_symlink(record)) << "left as it is";

    fs::remove(record);
    fs::rename(kept, record);
    AuthenticationService::Reset();
    AuthenticationService::Instance().SignInAnonymouslyAsync();
    Frames(1);
    EXPECT_EQ(AuthenticationService::Instance().PlayerId(), id);
}

// The online services start once, in the environment of the first call, on a later frame.
TEST_F(AuthenticationTest, OnlineServicesStartOnceOnALaterFrame) {
    engine::InitializationOptions test;
    test.environmentName = "test";
    auto task = engine::OnlineServices::Initialize(test);
    std::vector<bool> done;
    task->OnCompleted([&done](bool ok) { done.push_back(ok); });
    EXPECT_FALSE(task->IsCompleted());
    // A second call gives back the task already under way, and its own default options do not
    // replace "test".
    EXPECT_EQ(engine::OnlineServices::Initialize(), task);
    Frames(1);
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(engine::OnlineServices::environmentName(), "test");
    // Registering on a completed task calls the listener inside OnCompleted, so no frame is needed
    // before the count.
    task->OnCompleted([&done](bool ok) { done.push_back(ok); });
    EXPECT_EQ(done.size(), 2u) << "a completed start answers at once";
    EXPECT_TRUE(engine::Debug::Contains("Online services started in the environment \"test\""));

    // A game that went before its start completed does not leave the next one waiting.
    engine::OnlineServices::Reset();
    auto dropped = engine::OnlineServices::Initialize();
    // The scene goes before any frame has run, so the start made on it is still open when the new
    // scene takes over.
    scene.reset();
    scene = std::make_unique<engine::Scene>();
    scene->MakeCurrent();
    auto next = engine::OnlineServices::Initialize();
    Frames(1);
    EXPECT_TRUE(next->IsCompleted());
}
