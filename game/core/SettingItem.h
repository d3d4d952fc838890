#pragma once
// One on/off switch of the player's settings. Its value lives in the preference store under the
// member name of its type, as int 1 (on) or 0 (off); `_value` is the default while nothing is
// stored and afterwards caches the last value read or written.
#include <string>

enum class SettingItemType : int { PATHLINE = 0, PATHINFOPOINT = 1, PATHINFOPANEL = 2, SOUND = 3, MUSIC = 4, BEEP = 5 };

// The member name, which is also the preference key ("PATHLINE", ...).
const char* SettingItemTypeName(SettingItemType type);

class SettingItem {
public:
    SettingItem() = default;
    SettingItem(SettingItemType type, std::string caption, bool value)
        : _type(type), _caption(std::move(caption)), _value(value) {}

    // Reads the store anew (the default applies while nothing is stored); only 1 reads as on.
    bool Value();
    // Stores the value at once.
    void Value(bool v);

    SettingItemType GetItemType() const { return _type; }
    const std::string& GetCaption() const { return _caption; }

private:
    SettingItemType _type = SettingItemType::PATHLINE;
    std::string _caption;
    bool _value = false;
};
