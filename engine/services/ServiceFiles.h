#pragma once
// The small files the stand-in services keep in the data folder (the last good configuration,
// the anonymous player, the recorded events): whole-file writes that never leave half a file,
// and appended lines.
#include <optional>
#include <string>

namespace engine {

class ServiceFiles {
public:
    // Far above what a configuration or a player record takes: a larger file is damaged (or not
    // ours) and is not read.
    static constexpr long long kMaxReadBytes = 4LL * 1024 * 1024;
    // Far above what years of recorded events take: the disk is not filled without end.
    static constexpr long long kMaxAppendedBytes = 256LL * 1024 * 1024;

    // A file of the persistent data folder.
    static std::string InDataFolder(const std::string& fileName);
    // Writes beside `path` and renames over it; false (and nothing changed) when that fails.
    static bool WriteAtomically(const std::string& path, const std::string& text);
    // The whole file; nullopt when it is missing, unreadable, not a regular file (a FIFO or a
    // device would block the start or never end) or above kMaxReadBytes.
    static std::optional<std::string> Read(const std::string& path);
    // What Read finds, and whether a file that gave no text is there but could not be read this
    // time (no access, too many open files, an I/O error): that one may be sound, and must not
    // be replaced as a missing or damaged one is.
    struct Contents {
        std::optional<std::string> text;
        bool failed = false;
    };
    static Contents ReadContents(const std::string& path);
    // Appends `line` and a newline in one write; false when the file cannot be written, is not a
    // regular file or would pass kMaxAppendedBytes. A line the disk took only part of is taken
    // back, so no cut line stays for the next one to join.
    static bool AppendLine(const std::string& path, const std::string& line);
    // Drops what follows the last newline of the file: a line cut off by a full disk or a kill,
    // which the next appended line would otherwise join. True when something was dropped.
    static bool DropCutLine(const std::string& path);
};

}  // namespace engine
