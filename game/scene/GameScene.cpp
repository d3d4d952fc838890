#include "game/scene/GameScene.h"

#include "game/core/GameManager.h"
#include "game/core/ColorManager.h"
#include "game/menus/MenuControl.h"
#include "game/menus/TutorialControl.h"
#include "game/scene/Builders.h"
#include "game/survival/MainBoardControl.h"
#include "game/ui/ContentDeliveryManager.h"
#include "game/ui/DialogControl.h"
#include "game/ui/SoundManager.h"

namespace {
// Parts whose builders do not create them yet get a bare object, so the start-up chain can run.
template <class T>
void EnsurePart(SceneContext& ctx, engine::Ref<T>& link, const char* name) {
    if (link) return;
    engine::GameObject* holder = ctx.scene.Find("Game/Parts");
    if (!holder) holder = ctx.scene.CreateObject("Parts", ctx.root);
    link = ctx.scene.CreateObject(name, holder)->AddComponent<T>();
}

void EnsureChainParts(SceneContext& ctx) {
    GameManager* gm = ctx.gm;
    if (!gm) return;
    EnsurePart(ctx, gm->dialogControl, "DialogControl");
    EnsurePart(ctx, gm->soundManager, "SoundManager");
    EnsurePart(ctx, gm->contentManager, "ContentDeliveryManager");
    EnsurePart(ctx, gm->colorManager, "ColorManager");
    EnsurePart(ctx, gm->mainBoard, "MainBoard");
    EnsurePart(ctx, gm->menu, "Menu");
    EnsurePart(ctx, gm->tutorial, "Tutorial");
}
}  // namespace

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
    EnsureChainParts(ctx);
    if (options.beforeWake) options.beforeWake(ctx);
    scene.EndLoad();
    return ctx;
}
