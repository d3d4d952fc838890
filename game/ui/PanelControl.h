#pragma once
// Base of the interface kit's panels: shows, enables and disables its own object, initialises
// once (on the first Show, Enable or Initialize), and calls EscapePressed in every frame in which
// the back key goes down while the panel is active. The hooks are empty for derived panels.
// The fade overlay hides and shows panels through Hide and Show.
#include <string>

#include "game/core/GameComponent.h"

class PanelControl : public GameComponent {
public:
    bool isInitialized = false;

    // Enable(), then activate the object.
    void Show() override;
    virtual void Initialize();
    // Initialize(), then activate the object.
    virtual void Enable();
    // The argument is not used.
    virtual void Enable(const std::string& previousPanel);
    virtual void Disable();
    virtual void OnPanelClose() {}
    virtual void OnPanelOpen() {}
    virtual void EscapePressed() {}

    void Update() override;
};
