#include "engine/services/AuthenticationService.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/services/OnlineServices.h"
#include "engine/services/ServiceFiles.h"
#include "engine/services/ServiceQueue.h"

namespace engine {

const char* AuthenticationService::kFileName = "player.json";

namespace {
std::unique_ptr<AuthenticationService> g_instance;

// Identifiers are not secrets, but they must not repeat across installs: the device's entropy,
// not the game's seeded random ranges.
std::string RandomHex(int bytes) {
    std::random_device rd;
    std::string out;
    char buf[3];
    for (int i = 0; i < bytes; ++i) {
        // Each byte becomes two digits, with 5 written as "05", so RandomHex(16) gives 32
        // characters. The buffer holds the two digits and the terminator.
        std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned>(rd() & 0xff));
        out += buf;
    }
    return out;
}

std::string RandomName() {
    std::random_device rd;
    char buf[16];
    // The number is padded to four digits: 42 gives "Player#0042".
    std::snprintf(buf, sizeof buf, "Player#%04u", static_cast<unsigned>(rd() % 10000));
    return buf;
}

// No token is kept: with no account server behind it, the stored player itself is the session.
struct Stored {
    std::string id, name;
};

std::optional<Stored> Parse(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    auto str = [&doc](const char* key) {
        auto it = doc.find(key);
        return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    Stored s{str("playerId"), str("playerName")};
    if (s.id.empty() || s.name.empty()) return std::nullopt;
    return s;
}

std::optional<Stored> ReadStored(const std::string& path) { return Parse(ServiceFiles::Read(path)); }
}  // namespace

AuthenticationService& AuthenticationService::Instance() {
    if (!g_instance) g_instance = std::make_unique<AuthenticationService>();
    return *g_instance;
}

void AuthenticationService::Reset() { g_instance.reset(); }

std::string AuthenticationService::FilePath() const { return ServiceFiles::InDataFolder(kFileName); }

bool AuthenticationService::SessionTokenExists() const { return ReadStored(FilePath()).has_value(); }

void AuthenticationService::SignInAnonymouslyAsync() {
    // The service may be reset (a new game in the same process) before the answer comes.
    AuthenticationService* self = this;
    ServiceQueue::Post([self] {
        // The pointer is compared before it is used; when it does not match the current instance,
        // neither notice is sent.
        if (g_instance.get() == self) self->CompleteSignIn();
    });
}

void AuthenticationService::CompleteSignIn() {
    std::string failure;
    if (OnlineServices::state() != OnlineServices::State::Initialized) {
        failure = "the online services have not started";
    } else {
        const std::string path = FilePath();
        const auto contents = ServiceFiles::ReadContents(path);
        auto stored = Parse(contents.text);
        if (contents.failed) {
            // The kept player may be sound: a new one written over it would lose it for good.
            failure = "cannot read the player in \"" + path + "\"";
        } else if (!stored) {
            stored = Stored{RandomHex(16), RandomName()};
            nlohmann::json doc = {{"playerId", stored->id}, {"playerName", stored->name}};
            if (!ServiceFiles::WriteAtomically(path, doc.dump()))
                failure = "cannot keep the player in \"" + path + "\"";
        }
        if (failure.empty()) {
            _playerId = stored->id;
            _playerName = stored->name;
            _signedIn = true;
        }
    }
    if (!failure.empty()) {
        Debug::LogWarning("Anonymous sign-in failed: " + failure);
        auto listeners = _failedListeners;
        for (auto& l : listeners) l(failure);
        return;
    }
    Debug::Log("Signed in anonymously as " + _playerName);
    auto listeners = _signedInListeners;
    for (auto& l : listeners) l();
}

}  // namespace engine
