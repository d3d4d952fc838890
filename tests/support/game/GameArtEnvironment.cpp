// The game's sprites and sounds are in the shared libraries before any test starts, as they are
// before the game builds its scene: parts wired by hand in a test find them by name too.
#include <gtest/gtest.h>

#include "game/art/GameArt.h"

namespace {
class GameArtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { GameArt::AddToSharedLibraries(); }
};

const auto* const kGameArt = ::testing::AddGlobalTestEnvironment(new GameArtEnvironment);
}  // namespace
