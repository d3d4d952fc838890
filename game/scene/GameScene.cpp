/*
 * Assembles the whole game inside one scene load: the shared art comes first, then each
 * subsystem's builder adds its part through a common SceneContext, then the wiring is checked and
 * the load ends. Builders rely on what earlier ones left in the context, so their order matters.
 * Objects wake only when the load ends, which is why links may point at parts that are built
 * later.
 */
#include "game/scene/GameScene.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/art/GameArt.h"
#include "game/core/GameManager.h"
#include "game/scene/Builders.h"
#include "game/survival/MainBoardControl.h"
#include "game/ui/DialogControl.h"
#include "game/world/GroundControl.h"

namespace {
// Every part that a hook or a link of the built scene reaches, by name. A missing one is an error
// here, once, rather than a default or a failure in the middle of a day.
void CheckWiring(const SceneContext& ctx) {
    // Collects a name and a presence flag for each part instead of stopping at the first gap, so
    // one exception can list everything that is missing.
    std::vector<std::pair<const char*, bool>> parts;
    const GameManager* gm = ctx.gm;
    parts.emplace_back("gm", gm != nullptr);
    // If a parent is missing, its children are not listed: without a GameManager the message names
    // only "gm", not every field under it.
    if (gm) {
        parts.insert(parts.end(), {{"gm.mainBoard", bool(gm->mainBoard)},
                                   {"gm.dialogControl", bool(gm->dialogControl)},
                                   {"gm.loader", bool(gm->loader)},
                                   {"gm.eventManager", bool(gm->eventManager)},
                                   {"gm.soundManager", bool(gm->soundManager)},
                                   {"gm.analyticsManager", bool(gm->analyticsManager)},
                                   {"gm.ads", bool(gm->ads)},
                                   {"gm.errors", bool(gm->errors)},
                                   {"gm.colorManager", bool(gm->colorManager)},
                                   {"gm.contentManager", bool(gm->contentManager)},
                                   {"gm.appReviewManager", bool(gm->appReviewManager)},
                                   {"gm.tutorial", bool(gm->tutorial)},
                                   {"gm.menu", bool(gm->menu)},
                                   {"gm.settings", bool(gm->settings)}});
    }
    // A null board has already been recorded as "gm.mainBoard", so its own parts are skipped here;
    // the dialog container below is handled the same way.
    if (const MainBoardControl* board = gm ? gm->mainBoard.get() : nullptr) {
        parts.insert(parts.end(), {{"mainBoard.nightCover", bool(board->nightCover)},
                                   {"mainBoard.ground", bool(board->ground)},
                                   {"mainBoard.tobrin", bool(board->tobrin)},
                                   {"mainBoard.targets", bool(board->targets)},
                                   {"mainBoard.controls", bool(board->controls)},
                                   {"mainBoard.clock", bool(board->clock)},
                                   {"mainBoard.wood", bool(board->wood)},
                                   {"mainBoard.meal", bool(board->meal)},
                                   {"mainBoard.camp", bool(board->camp)},
                                   {"mainBoard.battle", bool(board->battle)},
                                   {"mainBoard.pathCalculator", bool(board->pathCalculator)}});
        if (const GroundControl* ground = board->ground.get())
            parts.insert(parts.end(),
                         {{"ground.animals", bool(ground->_animals)}, {"ground.path", bool(ground->_path)}});
    }
    if (const DialogControl* dialogs = gm ? gm->dialogControl.get() : nullptr) {
        parts.insert(parts.end(), {{"dialogControl.settings", bool(dialogs->settings)},
                                   {"dialogControl.campInfoPanel", bool(dialogs->campInfoPanel)},
                                   {"dialogControl.tobrinInfoPanel", bool(dialogs->tobrinInfoPanel)},
                                   {"dialogControl.help", bool(dialogs->help)},
                                   {"dialogControl.rewardedMessage", bool(dialogs->rewardedMessage)},
                                   {"dialogControl.messages", bool(dialogs->messages)}});
    }
    std::string missing;
    for (const auto& [name, present] : parts) {
        // The options must use exactly the names listed above, prefix included: "gm.ads" excuses
        // the ad agent, "ads" does not.
        if (present || ctx.options.mayMiss.count(name)) continue;
        // The separator goes before every name but the first, giving for instance "gm.ads,
        // gm.menu". The std::string is needed because two character pointers cannot be added.
        missing += (missing.empty() ? "" : ", ") + std::string(name);
    }
    if (!missing.empty()) throw std::logic_error("the scene is missing " + missing);
}
}  // namespace

SceneContext GameScene::Build(engine::Scene& scene, const SceneOptions& options) {
    // The parts look their sprites and sounds up by name from the moment they wake.
    GameArt::AddToSharedLibraries();
    SceneContext ctx{scene, options};
    scene.BeginLoad();
    // Created before the builders run, because they hang their objects under this root.
    ctx.root = scene.CreateObject("Game");
    // Has to come first: BuildUi already reads the loader and the error sink from the GameManager.
    BuildCore(ctx);
    BuildUi(ctx);
    BuildWorld(ctx);
    BuildHero(ctx);
    BuildBoard(ctx);
    BuildRoutes(ctx);
    BuildBoardView(ctx);
    BuildTutorial(ctx);
    BuildServices(ctx);
    // The hook runs before the check, so parts it sets or replaces are checked too, and nothing
    // has started yet.
    if (options.beforeWake) options.beforeWake(ctx);
    // Must stay ahead of EndLoad, which runs the start-up chain: a missing part then stops the
    // build before any link is called by it.
    CheckWiring(ctx);
    scene.EndLoad();
    return ctx;
}
