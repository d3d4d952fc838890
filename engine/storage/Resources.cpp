#include "engine/storage/Resources.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/storage/AppPaths.h"
#include "engine/storage/FileOpen.h"

namespace engine {
namespace fs = std::filesystem;

ResourceReadError::ResourceReadError(const std::string& file, int error)
    : std::runtime_error("Cannot read the resource \"" + file + "\" (" + std::strerror(error) + ")"),
      _file(file),
      _error(error) {}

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
    // Plain reads: a stream would end a failed read as if the file ended there, and a part of a
    // level or a table would pass for the whole of it.
    int fd = OpenRetrying(file->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ResourceReadError(*file, errno);
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    std::string s;
    char buf[65536];
    while (true) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ResourceReadError(*file, errno);
        if (n == 0) break;
        s.append(buf, static_cast<std::size_t>(n));
    }
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    return s;
}

}  // namespace engine
