/*
 * Gives trees and oaks their tuned wood and hours on enable, overwriting earlier values.
 */
#include "game/world/TileControl.h"

#include "game/tuning/RemoteConfigManager.h"

void TileControl::OnEnable() {
    SetGameManagerLink();
    // Needs type set before the object is enabled.
    if (type == MyTileType::Tree) {
        woodCount = RemoteConfigManager::GetTreeWood();
        timeOnTile = static_cast<float>(RemoteConfigManager::GetTimeOnTree());
    } else if (type == MyTileType::Oak) {
        woodCount = RemoteConfigManager::GetOakWood();
        timeOnTile = RemoteConfigManager::GetTimeOnOak();
    }
}
