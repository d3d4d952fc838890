#pragma once
// Lists of records as JSON text: a list is written as an object with one member "Items" holding
// the records in list order ({"Items":[...]}), compact unless asked otherwise. Records are plain
// structs with to_json/from_json for nlohmann::ordered_json (or templated over the JSON type), so
// their fields are written in declaration order.
//
// Floats that are 32-bit values print in their shortest 32-bit form (0.1f as 0.1, not as the
// double 0.10000000149011612); whole floats keep a ".0" so they read back as floats.
//
// Used by FileHandler for save files and shipped lists; callers rarely need it directly.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

// Text that is not a JSON object with an "Items" array of readable records.
class MalformedJson : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonHelper {
public:
    using Json = nlohmann::ordered_json;

    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // The records of a wrapper text, in text order. Throws MalformedJson.
    template <class T>
    static std::vector<T> FromJson(const std::string& json) {
        const Json items = ItemsOf(json);
        std::vector<T> out;
        out.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            try {
                out.push_back(items[i].template get<T>());
            } catch (const nlohmann::json::exception& e) {
                throw MalformedJson("record " + std::to_string(i) + " of \"Items\" cannot be read: " + e.what());
            } catch (const MalformedJson& e) {
                throw MalformedJson("record " + std::to_string(i) + " of \"Items\" cannot be read: " + e.what());
            }
        }
        return out;
    }

    // The wrapper text of the records; compact, or indented by four spaces when prettyPrint is set.
    template <class T>
    static std::string ToJson(const std::vector<T>& items, bool prettyPrint = false) {
        Json array = Json::array();
        for (const auto& item : items) array.push_back(Json(item));
        Json wrapper = Json::object();
        wrapper["Items"] = std::move(array);
        return Dump(wrapper, prettyPrint);
    }

    // The start of a value's text, for messages about it.
    template <class J>
    static std::string Excerpt(const J& value) {
        std::string text = value.dump();
        return text.size() > 80 ? text.substr(0, 80) + "..." : text;
    }
    // A member that must be a whole number in int range (a whole float such as 3.0 counts); a
    // missing member is `fallback`. Throws MalformedJson for anything else: converting an
    // out-of-range number to int is undefined, so the file is refused instead.
    template <class J>
    static int WholeMember(const J& object, const char* key, int fallback) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (it->is_number_integer() || it->is_number_float()) {
            const double v = it->template get<double>();
            if (v == std::floor(v) && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                return static_cast<int>(v);
        }
        throw MalformedJson(std::string("\"") + key + "\" is not a whole number in range: " + Excerpt(*it));
    }
    // A member that must be a finite number within float range; a missing member is `fallback`.
    // Throws MalformedJson otherwise.
    template <class J>
    static float FiniteFloatMember(const J& object, const char* key, float fallback) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (it->is_number()) {
            const double v = it->template get<double>();
            if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) return static_cast<float>(v);
        }
        throw MalformedJson(std::string("\"") + key + "\" is not a finite number in range: " + Excerpt(*it));
    }

    // Text of any JSON value with the float rule above.
    static std::string Dump(const Json& value, bool prettyPrint = false);

private:
    // Parses the text and returns its "Items" array.
    static Json ItemsOf(const std::string& json);
};
