/*
 * Takes screenshots through the driver's command, then loads the written PNG back to judge it. The
 * first test calls the handler directly on a scene with just a camera, for the picture's size and
 * the refusals. The second sends text lines through a driver holding the whole game and counts
 * colours in the result. Handlers sit in a table shared by the process and are bound to one scene,
 * so registration comes before any lookup or command.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/HeadlessDriver.h"
#include "game/driver/RenderCommands.h"

namespace {

TEST(ScreenshotCommand, WritesThePngOrSaysWhyNot) {
    engine::Scene scene;
    scene.MakeCurrent();
    scene.CreateObject("Main Camera")->AddComponent<engine::Camera>()->backgroundColor = engine::Color::Hex(0x336699);
    RegisterRenderCommands(scene);
    const auto* cmd = DriverCommands::Find("screenshot");
    ASSERT_NE(cmd, nullptr);

    // The process id keeps test processes running at once from overwriting each other's picture.
    auto path = std::filesystem::temp_directory_path() / ("fenwatch_shot_" + std::to_string(::getpid()) + ".png");
    EXPECT_EQ((*cmd)({path.string()}), "");
    SDL_Surface* png = IMG_Load(path.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);

    EXPECT_EQ((*cmd)({}), "usage: screenshot FILE");
    EXPECT_EQ((*cmd)({"a.png", "b.png"}), "usage: screenshot FILE");
    std::string refused = (*cmd)({"/no/such/folder/shot.png"});
    EXPECT_NE(refused.find("/no/such/folder"), std::string::npos) << refused;
    DriverCommands::Clear();  // the handler holds this test's scene
}

}  // namespace

namespace {

// The whole game scene, built as a headless run builds it, renders through the screenshot
// command: the board's map and the interface are on the picture.
TEST(ScreenshotCommand, TheGameSceneRendersHeadless) {
    engine::PlayerPrefs::Open(":memory:");
    engine::Debug::SetConsole(false);
    {
        // The inner block destroys the driver and its scene before the preferences are closed
        // below.
        HeadlessDriver driver;
        RegisterRenderCommands(driver.scene());
        std::ostringstream out;
        ASSERT_EQ(driver.Execute("wait 2", out), "");
        auto path = std::filesystem::temp_directory_path() / ("fenwatch_game_" + std::to_string(::getpid()) + ".png");
        ASSERT_EQ(driver.Execute("screenshot " + path.string(), out), "");
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        ASSERT_NE(loaded, nullptr);
        // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which the
        // four-byte step and p[0] to p[2] below rely on.
        SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < png->h; y += 4)
            for (int x = 0; x < png->w; x += 4) {
                // Rows are pitch bytes apart, which can exceed width times four.
                auto* p = static_cast<std::uint8_t*>(png->pixels) + y * png->pitch + x * 4;
                // Alpha is left out: bytes 33, 66, 99 in hex become 0x336699.
                colours.insert((std::uint32_t(p[0]) << 16) | (p[1] << 8) | p[2]);
            }
        EXPECT_GT(colours.size(), 50u) << "the frame is nearly flat: nothing was drawn";
        SDL_FreeSurface(png);
        SDL_FreeSurface(loaded);
        std::filesystem::remove(path);
    }
    engine::PlayerPrefs::Close();
    engine::Debug::SetConsole(true);
}

}  // namespace
