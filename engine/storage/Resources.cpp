/*
 * Maps a resource name to a file below the assets directory and reads it whole, with LoadText
 * taking its path from Locate.
 */
#include "engine/storage/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/storage/AppPaths.h"

namespace engine {
namespace fs = std::filesystem;

std::optional<std::string> Resources::Locate(const std::string& name) {
    if (name.empty()) return std::nullopt;
    fs::path root = AppPaths::AssetsPath();
    std::error_code ec;
    // The ".txt" form is tried first, so it wins when both files exist. Passing ec makes a failed
    // check count as false instead of throwing.
    for (const fs::path& candidate : {root / (name + ".txt"), root / name})
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    auto file = Locate(name);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    // An empty file sets failbit on text, not on in, so it loads as an empty string.
    text << in.rdbuf();
    if (in.bad() || !in.is_open()) throw std::runtime_error("Cannot read the resource \"" + *file + "\"");
    std::string s = std::move(text).str();
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    return s;
}

}  // namespace engine
