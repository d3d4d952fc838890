#pragma once
// Shipped text resources by name without extension ("Level_1" -> assets/Level_1.txt); an exact
// file name ("settings.json") is accepted too. A UTF-8 byte-order mark is dropped.
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    // The text of the resource, or nullopt when none ships under that name.
    static std::optional<std::string> LoadText(const std::string& name);
    // The file a name resolves to, or nullopt.
    static std::optional<std::string> Locate(const std::string& name);
};

}  // namespace engine
