#pragma once
// Base of nearly every game component: the link to the GameManager through which components
// reach each other (gm->mainBoard->ground, gm->soundManager, ...), and Show/Hide.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameManager;

class GameComponent : public engine::Component {
public:
    engine::Ref<GameManager> gm;

    // Activates the component's own object.
    virtual void Show();
    // Deactivates it.
    virtual void Hide();

protected:
    // gm = GameManager::instance, whatever it is at the moment of the call.
    void SetGameManagerLink();
};
