#include "game/scene/GameScene.h"

#include "game/art/GameArt.h"
#include "game/scene/Builders.h"

SceneContext GameScene::Build(engine::Scene& scene, const SceneOptions& options) {
    // The parts look their sprites and sounds up by name from the moment they wake.
    GameArt::AddToSharedLibraries();
    SceneContext ctx{scene, options};
    scene.BeginLoad();
    ctx.root = scene.CreateObject("Game");
    BuildCore(ctx);
    BuildUi(ctx);
    BuildWorld(ctx);
    BuildHero(ctx);
    BuildBoard(ctx);
    BuildRoutes(ctx);
    BuildBoardView(ctx);
    BuildTutorial(ctx);
    BuildServices(ctx);
    if (options.beforeWake) options.beforeWake(ctx);
    scene.EndLoad();
    return ctx;
}
