#include "game/scene/GameScene.h"

#include "game/scene/Builders.h"

SceneContext GameScene::Build(engine::Scene& scene, const SceneOptions& options) {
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
