/*
 * Drives the built world through its text commands and checks the outcome in the tiles and in the
 * JSON state report. The fixture registers the commands and loads level 1; each test then runs
 * commands by name, where an empty reply means success and other text is a refusal. The registered
 * commands and report sections outlive the scene, so the base fixture's TearDown clears them
 * between tests.
 */
#include "WorldFixture.h"
#include "game/driver/WorldCommands.h"

namespace {

using engine::Vector3Int;

class WorldDriverTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The driver registers the world's commands and sections from the built world.
        SceneContext ctx{scene, {}};
        RegisterWorldCommands(ctx);
        ground->Initialize();
        // The index must be stored before the reload, which takes the level to load from it.
        engine::PlayerPrefs::SetInt("CurrentMapIndex", 1);
        ground->ReloadCurrentMap();
        scene.Step(1.0f / 60.0f);
    }
    std::string Run(const std::string& name, const std::vector<std::string>& args) {
        const DriverCommands::Handler* h = DriverCommands::Find(name);
        if (!h) return "no command " + name;
        return (*h)(args);
    }
    // The result points into `map`, so the caller must keep that JSON alive: pass part of a named
    // report, not of a temporary one.
    const nlohmann::ordered_json* Cell(const nlohmann::ordered_json& map, Vector3Int c) {
        for (const auto& cell : map["cells"])
            if (cell["x"] == c.x && cell["y"] == c.y) return &cell;
        return nullptr;
    }
};

TEST_F(WorldDriverTest, TapCellClicksThroughThePointerAtTheCellCentre) {
    const Vector3Int tree{2, 1, 0};  // a tree of the first level, next to the camp
    ASSERT_EQ(TileAt(tree)->type, MyTileType::Tree);
    EXPECT_EQ(Run("tap-cell", {"2", "1"}), "");
    EXPECT_EQ(TileAt(tree)->state, MyTileState::Selected);

    // A report is a snapshot: the second tap below needs a fresh Collect() to show the panel
    // hidden.
    auto state = StateReport::Collect();
    const auto& panelState = state["pointPanel"];
    EXPECT_EQ(panelState["shown"], true);
    EXPECT_EQ(panelState["texts"]["wood"], std::to_string(RemoteConfigManager::GetTreeWood()));
    EXPECT_EQ(panelState["texts"]["time"], "2");
    EXPECT_NEAR(panelState["position"]["y"].get<double>(), Centre(tree).y + 1.5, 1e-4);
    const auto* cell = Cell(state["map"], tree);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ((*cell)["kind"], "Tree");
    EXPECT_EQ((*cell)["state"], "Selected");
    EXPECT_EQ((*cell)["wood"], RemoteConfigManager::GetTreeWood());
    EXPECT_EQ(state["map"]["level"], 1);
    EXPECT_EQ(state["map"]["cells"].size(), 13u * 19u);
    EXPECT_FALSE(state["map"]["obstacles"].empty());

    // A world point inside the same cell deselects it.
    const auto c = Centre(tree);
    EXPECT_EQ(Run("tap-world", {std::to_string(c.x + 0.2f), std::to_string(c.y - 0.1f)}), "");
    EXPECT_EQ(TileAt(tree)->state, MyTileState::Unselected);
    EXPECT_EQ(StateReport::Collect()["pointPanel"]["shown"], false);
}

// The cases cover a missing argument, text, a fraction where a cell index is due, trailing
// characters after a number, and level numbers out of range on both sides.
TEST_F(WorldDriverTest, CommandsRefuseBadArguments) {
    const struct {
        const char* command;
        std::vector<std::string> args;
    } cases[] = {
        {"tap-cell", {"2"}},        {"tap-cell", {"a", "1"}}, {"tap-cell", {"1.5", "1"}}, {"tap-world", {}},
        {"tap-world", {"1", "2x"}}, {"load-level", {"0"}},    {"load-level", {"9"}},      {"load-level", {}},
    };
    for (const auto& c : cases) EXPECT_NE(Run(c.command, c.args), "") << c.command;
}

TEST_F(WorldDriverTest, TheCoverCellsAreReported) {
    coverMap->SetTile({1, 1, 0}, night->_nightTile);
    // `auto` copies the array out of the temporary report, so it stays valid afterwards.
    auto cover = StateReport::Collect()["map"]["cover"];
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_EQ(cover[0]["x"], 1);
    EXPECT_EQ(cover[0]["tile"], "Night");
    EXPECT_EQ(Run("load-level", {"3"}), "");
    EXPECT_EQ(StateReport::Collect()["map"]["level"], 3);
}

}  // namespace
