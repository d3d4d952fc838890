#pragma once
// One builder per subsystem, called by GameScene::Build in this order inside one scene load, so
// every link is set before the GameManager's creation step runs at the end of the load.
#include "game/scene/SceneContext.h"

void BuildCore(SceneContext& ctx);       // GameManager, EventManager, settings, loader, error sink
void BuildUi(SceneContext& ctx);         // canvas, dialog container and panels, sound, content
void BuildWorld(SceneContext& ctx);      // tile maps, ground, night cover, point panel
void BuildHero(SceneContext& ctx);       // the hero, hero panel, camp panel, help dialog
void BuildBoard(SceneContext& ctx);      // main board, clock, hero, resources, camp, menu, panels
void BuildRoutes(SceneContext& ctx);     // route control, walker, route lines, trip panel
void BuildBoardView(SceneContext& ctx);  // the map's view fitted between the interface's bars
void BuildTutorial(SceneContext& ctx);   // the tutorial layer over the board
void BuildServices(SceneContext& ctx);   // service settings, ad agent, consent, link buttons
