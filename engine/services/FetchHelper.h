#pragma once
// Runs fenwatch-fetch, the game's HTTP client process, for RemoteConfigHttpService: the game
// itself links no HTTP or TLS library, so a start without a tuning server loads none. The
// helper is found beside the running executable, else where the build made it. Arguments go to
// it as they are (no shell); a request is cut off when it is cancelled or runs a second past its
// own time limit, and the helper is then killed.
#include <atomic>
#include <string>

namespace engine {

class FetchHelper {
public:
    struct Answer {
        bool ok = false;        // the request went through (any HTTP status)
        bool tooLarge = false;  // the body passed the size limit
        long status = 0;        // HTTP status of a GET
        std::string body;       // the body of a GET
        std::string failure;    // why it did not go through
    };

    // GETs the address; the body is at most maxBytes.
    static Answer Get(const std::string& url, long connectTimeoutMs, long totalTimeoutMs, std::size_t maxBytes,
                      const std::atomic<bool>& cancel);
    // Only connects to the address's host.
    static Answer Connect(const std::string& url, long connectTimeoutMs);
    // Where the helper is taken from.
    static std::string Path();
};

}  // namespace engine
