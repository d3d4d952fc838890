/*
 * Looks settings up by a linear search over the item list, and logs every value at initialisation.
 */
#include "game/core/GameSettings.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

void GameSettings::Initialize() {
    for (auto& item : _settins)
        engine::Debug::Log("Get for " + item.GetCaption() + " value " + (item.Value() ? "True" : "False"));
}

bool GameSettings::GetBoolValue(SettingItemType type) {
    SettingItem* item = GetItemByType(type);
    if (!item) throw engine::NullReference(std::string("no setting item of type ") + SettingItemTypeName(type));
    return item->Value();
}

SettingItem* GameSettings::GetItemByType(SettingItemType type) {
    for (auto& item : _settins)
        if (item.GetItemType() == type) return &item;
    // A found item is returned as a pointer into the vector, so adding or removing items can
    // invalidate it.
    return nullptr;
}
