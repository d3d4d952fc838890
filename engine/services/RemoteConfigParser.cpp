/*
 * Parses an answer without throwing and turns each kind of refusal into nullopt with a reason,
 * checking depth, syntax and top-level type in that order.
 */
#include "engine/services/RemoteConfigParser.h"

namespace engine {

namespace {
// Deeper nesting than any tuning answer needs only costs stack and memory.
constexpr int kMaxDepth = 32;
}  // namespace

std::optional<nlohmann::json> ParseRemoteConfigAnswer(std::string_view body, std::string* why) {
    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(body.begin(), body.end(), limitDepth, false);
    // Tested before doc is looked at: the callback drops what it refuses, so doc no longer stands
    // for the whole answer and a later test could give the wrong reason.
    if (tooDeep) {
        if (why) *why = "the answer is nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    if (doc.is_discarded()) {
        if (why) *why = "the answer is not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        if (why) *why = "the answer is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
