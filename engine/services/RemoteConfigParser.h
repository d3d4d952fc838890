#pragma once
// Reads the body of a remote-configuration answer: a JSON object of values by key. Anything
// else (not JSON, a JSON value other than an object, text after the object) is refused. A plain
// function over the text, so every answer, cached or fresh, goes through the same door.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The object the body holds, or nullopt; `why` (when given) says what was wrong.
std::optional<nlohmann::json> ParseRemoteConfigAnswer(std::string_view body, std::string* why = nullptr);

}  // namespace engine
