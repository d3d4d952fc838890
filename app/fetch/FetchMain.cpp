// fenwatch-fetch: the game's HTTP client, a process of its own so that the game loads libcurl and
// its TLS stack only when a tuning server is set. RemoteConfigHttpService starts it (FetchHelper)
// with every argument in place, no shell, and reads its standard output:
//
//   fenwatch-fetch get URL CONNECT_MS TOTAL_MS MAX_BYTES   GET the address
//   fenwatch-fetch connect URL CONNECT_MS                 only connect to its host
//
// The first line says how it went: "ok STATUS" followed by the body (get), "ok" (connect),
// "large" (the body passed MAX_BYTES) or "fail MESSAGE" (curl's own words).
#include <curl/curl.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Body {
    std::string text;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    std::size_t n = size * count;
    if (body->text.size() + n > body->limit) {
        body->tooLarge = true;
        return 0;  // ends the transfer
    }
    body->text.append(data, n);
    return n;
}

bool ParseNumber(const char* text, long& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && out >= 0;
}

int Usage() {
    std::fputs("usage: fenwatch-fetch get URL CONNECT_MS TOTAL_MS MAX_BYTES | connect URL CONNECT_MS\n", stderr);
    return 2;
}

void Say(const std::string& line, const std::string& body = {}) {
    std::string out = line + "\n" + body;
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string mode = argv[1];
    const bool get = mode == "get";
    if (!get && mode != "connect") return Usage();
    long connectMs = 0, totalMs = 0, maxBytes = 0;
    if (get && (argc != 6 || !ParseNumber(argv[3], connectMs) || !ParseNumber(argv[4], totalMs) ||
                !ParseNumber(argv[5], maxBytes)))
        return Usage();
    if (!get && (argc != 4 || !ParseNumber(argv[3], connectMs))) return Usage();
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Say("fail cannot start the HTTP client");
        return 1;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        Say("fail no HTTP client");
        return 1;
    }
    Body body;
    body.limit = std::size_t(maxBytes);
    curl_easy_setopt(curl, CURLOPT_URL, argv[2]);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    if (get) {
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalMs);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "fenwatch");
    } else {
        curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    }
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    if (get) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (body.tooLarge)
        Say("large");
    else if (rc != CURLE_OK)
        Say(std::string("fail ") + curl_easy_strerror(rc));
    else if (get)
        Say("ok " + std::to_string(status), body.text);
    else
        Say("ok");
    curl_global_cleanup();
    return 0;
}
