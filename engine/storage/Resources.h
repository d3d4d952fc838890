#pragma once
// Shipped text resources by name without extension ("Level_1" -> assets/Level_1.txt); an exact
// file name ("settings.json") is accepted too. A UTF-8 byte-order mark is dropped.
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// A resource that ships but could not be read this time (no access, too many open files, an
// I/O error): nothing is known about its text. error() is the errno the read met.
class ResourceReadError : public std::runtime_error {
public:
    ResourceReadError(const std::string& file, int error);
    const std::string& file() const { return _file; }
    int error() const { return _error; }

private:
    std::string _file;
    int _error;
};

class Resources {
public:
    // The whole text of the resource, or nullopt when none ships under that name. Throws
    // ResourceReadError when the file is there but its open or a read fails.
    static std::optional<std::string> LoadText(const std::string& name);
    // The file a name resolves to, or nullopt.
    static std::optional<std::string> Locate(const std::string& name);
};

}  // namespace engine
