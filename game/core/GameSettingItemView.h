#pragma once
// One row of the settings dialog: the setting's caption and a toggle. A change is stored at
// once, switches sound or music straight away and plays the button sound.
#include "engine/core/Object.h"
#include "game/core/GameComponent.h"
#include "game/core/SettingItem.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

class GameSettingItemView : public GameComponent {
public:
    // Parts of the row template.
    engine::Ref<engine::ui::Text> _caption;
    engine::Ref<engine::ui::Toggle> _toggle;

    // The listener is added before the toggle is set, so a stored value that differs from the
    // template's toggle runs ChangeValue once (storing the same value again).
    void Initialize(SettingItem& item);
    void ChangeValue(bool value);

    SettingItemType GetItemType() const { return _type; }

private:
    SettingItemType _type = SettingItemType::PATHLINE;
};
