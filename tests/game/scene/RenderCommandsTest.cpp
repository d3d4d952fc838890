#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/scene/DriverCommands.h"
#include "game/scene/RenderCommands.h"

namespace {

TEST(ScreenshotCommand, WritesThePngOrSaysWhyNot) {
    engine::Scene scene;
    scene.MakeCurrent();
    scene.CreateObject("Main Camera")->AddComponent<engine::Camera>()->backgroundColor = engine::Color::Hex(0x336699);
    RegisterRenderCommands(scene);
    const auto* cmd = DriverCommands::Find("screenshot");
    ASSERT_NE(cmd, nullptr);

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
}

}  // namespace
