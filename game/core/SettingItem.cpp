/*
 * Keeps a switch's cached value and its stored int in step, with the name of its type as the key.
 */
#include "game/core/SettingItem.h"

#include "engine/storage/PlayerPrefs.h"

// Changing a returned string would orphan the values already stored under the old key.
const char* SettingItemTypeName(SettingItemType type) {
    switch (type) {
        case SettingItemType::PATHLINE: return "PATHLINE";
        case SettingItemType::PATHINFOPOINT: return "PATHINFOPOINT";
        case SettingItemType::PATHINFOPANEL: return "PATHINFOPANEL";
        case SettingItemType::SOUND: return "SOUND";
        case SettingItemType::MUSIC: return "MUSIC";
        case SettingItemType::BEEP: return "BEEP";
    }
    return "UNKNOWN";
}

bool SettingItem::Value() {
    // The cached value is the fallback: with nothing stored, an on switch passes 1 and stays on,
    // while a stored 2 reads as off.
    _value = engine::PlayerPrefs::GetInt(SettingItemTypeName(_type), _value ? 1 : 0) == 1;
    return _value;
}

void SettingItem::Value(bool v) {
    _value = v;
    engine::PlayerPrefs::SetInt(SettingItemTypeName(_type), v ? 1 : 0);
}
