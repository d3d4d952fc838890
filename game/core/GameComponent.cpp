/*
 * Switches the component's own object on or off and fetches the GameManager link.
 */
#include "game/core/GameComponent.h"

#include "game/core/GameManager.h"

void GameComponent::Show() { gameObject->SetActive(true); }
void GameComponent::Hide() { gameObject->SetActive(false); }
void GameComponent::SetGameManagerLink() { gm = GameManager::instance; }
