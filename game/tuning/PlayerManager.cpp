/*
 * Starts an anonymous sign-in from the constructor and lets a listener fill in the player's name
 * and id later.
 */
#include "game/tuning/PlayerManager.h"

#include "engine/services/AuthenticationService.h"
#include "engine/services/OnlineServices.h"

PlayerManager::PlayerManager() { SignInAnonymously(); }

void PlayerManager::SignInAnonymously() {
    auto start = engine::OnlineServices::Initialize();
    if (!start->IsCompleted()) return;
    auto& auth = engine::AuthenticationService::Instance();
    if (auth.SessionTokenExists() && auth.IsSignedIn()) return;
    // The weak pointer lets a late notice find the state gone and return, without keeping it
    // alive.
    std::weak_ptr<State> state = _state;
    auth.AddSignedInListener([state] {
        auto s = state.lock();
        if (!s) return;
        auto& a = engine::AuthenticationService::Instance();
        s->username = a.PlayerName();
        s->userid = a.PlayerId();
    });
    // A failed sign-in leaves the player anonymous and nameless; nothing else to do.
    auth.AddSignInFailedListener([](const std::string&) {});
    // Started last, so both listeners are already in place.
    auth.SignInAnonymouslyAsync();
}
