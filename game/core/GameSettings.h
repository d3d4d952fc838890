#pragma once
// The player's settings: one SettingItem per switch, in display order (a scene value). Readers
// ask GetBoolValue each time they need a value, so a change in the settings dialog is seen at
// once. Initialised by the GameManager's manager chain; the settings dialog edits the list.
#include <vector>

#include "engine/core/Component.h"
#include "game/core/SettingItem.h"

class GameSettings : public engine::Component {
public:
    std::vector<SettingItem> _settins;

    void Initialize();
    // The stored value of that switch. Throws engine::NullReference when the list has no such item.
    bool GetBoolValue(SettingItemType type);
    // The first item of that type, or nullptr.
    SettingItem* GetItemByType(SettingItemType type);
    std::vector<SettingItem>& GetOptionList() { return _settins; }
};
