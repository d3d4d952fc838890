#pragma once
// The small files the stand-in services keep in the data folder (the last good configuration,
// the anonymous player, the recorded events): whole-file writes that never leave half a file,
// and appended lines.
#include <optional>
#include <string>

namespace engine {

class ServiceFiles {
public:
    // A file of the persistent data folder.
    static std::string InDataFolder(const std::string& fileName);
    // Writes beside `path` and renames over it; false (and nothing changed) when that fails.
    static bool WriteAtomically(const std::string& path, const std::string& text);
    static std::optional<std::string> Read(const std::string& path);
    // Appends `line` and a newline in one write; false when the file cannot be written.
    static bool AppendLine(const std::string& path, const std::string& line);
};

}  // namespace engine
