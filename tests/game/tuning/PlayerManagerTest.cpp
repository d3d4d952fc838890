#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/services/AuthenticationService.h"
#include "engine/services/OnlineServices.h"
#include "engine/services/ServiceQueue.h"
#include "engine/storage/AppPaths.h"
#include "game/tuning/PlayerManager.h"
#include "support/TempDataFolder.h"

namespace {
class PlayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsole(false);
        Reset();
        scene.MakeCurrent();
    }
    void TearDown() override {
        Reset();
        engine::Debug::SetConsole(true);
    }
    static void Reset() {
        engine::ServiceQueue::Clear();
        engine::AuthenticationService::Reset();
        engine::OnlineServices::Reset();
    }
    TempDataFolder data;
    engine::Scene scene;
};
}  // namespace

// Made while the online services are still starting, it does nothing.
TEST_F(PlayerManagerTest, DoesNothingBeforeTheServicesHaveStarted) {
    PlayerManager early;
    scene.StepFrames(3);
    EXPECT_EQ(early.userid(), "");
    EXPECT_FALSE(engine::AuthenticationService::Instance().IsSignedIn());
}

// Made after the start with no session, it signs in and holds the player's name and id; one
// made while that session is signed in asks nothing more.
TEST_F(PlayerManagerTest, SignsInOnceTheServicesHaveStarted) {
    engine::OnlineServices::Initialize();
    scene.StepFrames(1);
    PlayerManager player;
    EXPECT_EQ(player.username(), "") << "the answer comes later";
    scene.StepFrames(1);
    const auto& auth = engine::AuthenticationService::Instance();
    EXPECT_EQ(player.userid(), auth.PlayerId());
    EXPECT_EQ(player.username(), auth.PlayerName());
    EXPECT_FALSE(player.userid().empty());

    PlayerManager second;
    scene.StepFrames(1);
    EXPECT_EQ(second.userid(), "") << "already signed in: no second sign-in";
}
