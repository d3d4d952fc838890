/*
 * Refills the wood and hours of trees and oaks on every enable, overwriting whatever the object
 * held before.
 */
#include "game/world/TileControl.h"

#include "game/world/WorldLinks.h"

void TileControl::OnEnable() {
    SetGameManagerLink();
    if (type == MyTileType::Tree) {
        woodCount = WorldLinks::TreeWood();
        timeOnTile = WorldLinks::TimeOnTree();
    } else if (type == MyTileType::Oak) {
        woodCount = WorldLinks::OakWood();
        timeOnTile = WorldLinks::TimeOnOak();
    }
}
