#pragma once
// Shipped text resources by name without extension ("Level_1" -> assets/Level_1.txt).
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    // The text of the resource, or nullopt when none ships under that name.
    static std::optional<std::string> LoadText(const std::string& name);
};

}  // namespace engine
