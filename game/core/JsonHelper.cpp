/*
 * Turns JSON values into text with its own recursive writer, and parses list text back to its
 * "Items" array. The writer handles objects, arrays and floats itself, so that the float format
 * holds at every depth, and leaves other values to the library's dump. Parse and shape failures
 * both surface as MalformedJson.
 */
#include "game/core/JsonHelper.h"

#include <charconv>
#include <cmath>

namespace {

void AppendNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";  // JSON has no infinities; nlohmann writes null too
        return;
    }
    char buf[64];
    const float f = static_cast<float>(v);
    // A value that survives the round trip through float prints in float form: 0.1f widened to
    // double gives 0.1. The double 0.1 does not survive it, so it is printed with double
    // precision.
    auto res = (static_cast<double>(f) == v) ? std::to_chars(buf, buf + sizeof buf, f)
                                             : std::to_chars(buf, buf + sizeof buf, v);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    out += s;
    // 3.0 comes out of to_chars as "3" and becomes "3.0"; "1e+20" already reads as a float and
    // stays.
    if (s.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

void Write(std::string& out, const JsonHelper::Json& j, bool pretty, int depth) {
    using V = nlohmann::json::value_t;
    auto newline = [&](int d) {
        if (!pretty) return;
        out += '\n';
        out.append(static_cast<std::size_t>(d) * 4, ' ');
    };
    switch (j.type()) {
        case V::object: {
            if (j.empty()) {
                out += "{}";
                return;
            }
            out += '{';
            bool first = true;
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!first) out += ',';
                first = false;
                newline(depth + 1);
                // Dumping the key as a JSON string adds the quotes and escapes.
                out += JsonHelper::Json(it.key()).dump();
                out += pretty ? ": " : ":";
                Write(out, it.value(), pretty, depth + 1);
            }
            // The closing bracket goes back to the parent's indent: at depth 0 members are
            // indented by 4 spaces and the brace by none.
            newline(depth);
            out += '}';
            return;
        }
        case V::array: {
            if (j.empty()) {
                out += "[]";
                return;
            }
            out += '[';
            bool first = true;
            for (const auto& e : j) {
                if (!first) out += ',';
                first = false;
                newline(depth + 1);
                Write(out, e, pretty, depth + 1);
            }
            newline(depth);
            out += ']';
            return;
        }
        case V::number_float: AppendNumber(out, j.get<double>()); return;
        default: out += j.dump(); return;
    }
}

}  // namespace

std::string JsonHelper::Dump(const Json& value, bool prettyPrint) {
    std::string out;
    Write(out, value, prettyPrint, 0);
    return out;
}

JsonHelper::Json JsonHelper::ItemsOf(const std::string& json) {
    Json doc;
    try {
        doc = Json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        // Bad syntax, and numbers past the double range, which the parser reports apart.
        throw MalformedJson(std::string("not JSON: ") + e.what());
    }
    if (!doc.is_object()) throw MalformedJson("not a JSON object");
    auto it = doc.find("Items");
    if (it == doc.end()) throw MalformedJson("no \"Items\" member");
    if (!it->is_array()) throw MalformedJson("\"Items\" is not an array");
    // Moves the array out of the local document, which saves a deep copy.
    return std::move(*it);
}
