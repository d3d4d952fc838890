#pragma once
// The anonymous authentication of the online services. The first sign-in creates a player id
// and a player name and keeps them in "player.json" in the data folder; later sign-ins (in this
// or a later process) reuse them, and the kept player is the session. A sign-in completes on a later frame
// on the main thread with the signed-in notice, or the sign-in-failed notice when the online
// services have not started or the player file cannot be kept.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AuthenticationService {
public:
    static AuthenticationService& Instance();
    // Forgets the signed-in state, the notices and the loaded player (tests).
    static void Reset();

    // A player from an earlier sign-in is kept in the data folder.
    bool SessionTokenExists() const;
    // Signed in during this process.
    bool IsSignedIn() const { return _signedIn; }
    const std::string& PlayerId() const { return _playerId; }
    const std::string& PlayerName() const { return _playerName; }

    void AddSignedInListener(std::function<void()> listener) { _signedInListeners.push_back(std::move(listener)); }
    void AddSignInFailedListener(std::function<void(const std::string& reason)> listener) {
        _failedListeners.push_back(std::move(listener));
    }
    // Returns at once; one of the two notices follows on a later frame.
    void SignInAnonymouslyAsync();

    static const char* kFileName;

private:
    void CompleteSignIn();
    std::string FilePath() const;
    bool _signedIn = false;
    std::string _playerId;
    std::string _playerName;
    std::vector<std::function<void()>> _signedInListeners;
    std::vector<std::function<void(const std::string&)>> _failedListeners;
};

}  // namespace engine
