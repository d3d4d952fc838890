/*
 * Fills the hooks of WorldLinks with lambdas that find their target at each call. Board hooks go
 * from the owner through its GameManager and return a default when a part is absent; tutorial
 * hooks then do nothing. Animal and route hooks go through the captured ground and need its
 * _animals and _path to be set when they run.
 */
#include "game/world/WorldLinks.h"

#include "game/core/GameManager.h"
#include "game/menus/TutorialControl.h"
#include "game/routes/WaypointsControl.h"
#include "game/scene/Links.h"
#include "game/survival/CampControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/WoodControl.h"
#include "game/wildlife/AnimalSpawnControl.h"
#include "game/world/GroundControl.h"

namespace {
// Folds a missing GameManager and a missing board into one null, so each hook has a single test to
// make.
MainBoardControl* Board(GameManager* gm) { return gm ? gm->mainBoard.get() : nullptr; }
}  // namespace

void LinkWorld(WorldLinks& links, GameComponent& owner, GroundControl& ground) {
    // The hooks outlive this call, so they copy these handles instead of capturing the parameters
    // by reference.
    engine::Ref<GameComponent> self = &owner;
    engine::Ref<GroundControl> g = &ground;
    links.campLevel = [self] {
        auto* board = Board(self->gm.get());
        // Without a camp the level reads as 1, whereas wood and day fall back to 0.
        return board && board->camp ? board->camp->GetLevel() : 1;
    };
    links.woodQuantity = [self] {
        auto* board = Board(self->gm.get());
        return board && board->wood ? board->wood->Quantity : 0;
    };
    links.currentDay = [self] {
        auto* board = Board(self->gm.get());
        return board ? board->GetCurrentDay() : 0;
    };
    links.boardGround = [self]() -> GroundControl* {
        auto* board = Board(self->gm.get());
        return board ? board->ground.get() : nullptr;
    };

    // The animals belong to the captured ground; `on` is whichever ground the caller passes.
    links.initializeAnimals = [g](GroundControl* on) { g->_animals->Initialize(on); };
    links.saveAnimals = [g](int day) { g->_animals->SaveState(day); };
    links.discardAnimals = [g](int day) { g->_animals->DiscardState(day); };
    links.spawnAnimals = [g] { g->_animals->SpawnAnimals(); };
    links.spawnTutorialAnimal = [g] { g->_animals->SpawnTutorialAnimal(); };
    links.animalOnPosition = [g](engine::Vector3 position) { return g->_animals->AnimalOnPosition(position); };

    links.addPoint = [g](engine::Vector3 position) { return g->_path->AddPoint(position); };
    links.deletePoint = [g](engine::GameObject* point) { g->_path->DeletePoint(point); };

    links.selectTree = [self] {
        if (self->gm && self->gm->tutorial) self->gm->tutorial->SelectTree();
    };
    links.selectAnimal = [self] {
        if (self->gm && self->gm->tutorial) self->gm->tutorial->SelectAnimal();
    };
}
