/*
 * Opens a panel through Enable, which runs the virtual Initialize first, so a derived panel's
 * setup happens on first use and isInitialized stops repeats. Update turns the back key into
 * EscapePressed.
 */
#include "game/ui/PanelControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

void PanelControl::Show() {
    Enable();
    GameComponent::Show();
}

void PanelControl::Initialize() {
    if (isInitialized) return;
    SetGameManagerLink();
    isInitialized = true;
}

void PanelControl::Enable() {
    Initialize();
    gameObject->SetActive(true);
}

void PanelControl::Enable(const std::string&) { Enable(); }

void PanelControl::Disable() { gameObject->SetActive(false); }

void PanelControl::Update() {
    if (engine::ui::EventSystem::Of(scene()).GetBackKeyDown()) EscapePressed();
}
