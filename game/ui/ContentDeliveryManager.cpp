/*
 * Stores the names handed over by SetContent and finds portraits by a linear scan of the list.
 * Until SetContent runs the getters return empty names; a later call replaces the whole set.
 */
#include "game/ui/ContentDeliveryManager.h"

void ContentDeliveryManager::Initialize() { SetGameManagerLink(); }

std::string ContentDeliveryManager::GetBattleUnitSprite(UnitType unitType) const {
    for (const auto& u : _unitSprites)
        if (u.type == unitType) return u.sprite;
    return {};
}

void ContentDeliveryManager::SetContent(std::string pauseSprite, std::string playSprite, std::string font,
                                        std::vector<UnitSprite> units) {
    _pauseSprite = std::move(pauseSprite);
    _playSprite = std::move(playSprite);
    mainFont = std::move(font);
    _unitSprites = std::move(units);
}
