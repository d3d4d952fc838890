#pragma once
// One page's marker of a paged panel: shows the page number, is drawn with the selected or the
// common button colour, and glides the panel to its page when clicked.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameComponent.h"

class PagedPanelControl;

class PageMarker : public GameComponent {
public:
    int index = 0;  // the 0-based page it stands for
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::ui::Text> caption;
    engine::Ref<engine::ui::Image> borderImage;

    // i is the marker's 1-based number.
    void Initialize(PagedPanelControl* parent, int i);
    void OnClick();
    void Activate();
    void Inactivate();

private:
    engine::Ref<PagedPanelControl> parentPanel;
};
