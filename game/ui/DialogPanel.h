#pragma once
// Base of every dialog panel. A panel is a child object of the dialog container; it fills and
// activates itself when one of the container's Show... operations asks it to, and its close
// buttons run OnClose, which hides the panel and fades the container out when no other window
// is left open.
//
// To add a panel: derive from DialogPanel, build its object under the container's object
// (DialogControl::PanelParent()), set the container's link to it (gm->dialogControl->messages =
// panel, ...). The container initialises the linked panels in the start-up chain.
#include "engine/core/Object.h"
#include "game/core/GameComponent.h"

class DialogControl;
class IDialogResult;

class DialogPanel : public GameComponent {
public:
    // Links gm and finds the container on the parent object.
    virtual void Initialize();

protected:
    // Hides this panel, and the container with its fade unless another window is still open.
    virtual void OnClose();

    IDialogResult* _requestSource = nullptr;
    engine::Ref<DialogControl> _parent;
};
