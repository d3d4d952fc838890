#pragma once
// The anonymous sign-in of the online services. Made, it signs in at once unless the online
// services have not finished starting (then it does nothing) or a session is already signed in;
// on success it holds the player's name and id. Nothing in the game makes one.
#include <memory>
#include <string>

class PlayerManager {
public:
    PlayerManager();
    void SignInAnonymously();

    // Empty until a sign-in succeeds.
    const std::string& username() const { return _state->username; }
    const std::string& userid() const { return _state->userid; }

private:
    // Shared with the sign-in notice, which may come after this manager is gone.
    struct State {
        std::string username;
        std::string userid;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};
