/*
 * Reads, replaces and appends to small files, reporting file errors through the return value.
 * Replacing goes through a temporary file that takes the target's name only after its contents
 * were written without error, while appending works on the file itself.
 */
#include "engine/services/ServiceFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/AppPaths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::atomic<unsigned> g_writes{0};
}

std::string ServiceFiles::InDataFolder(const std::string& fileName) {
    return AppPaths::PersistentDataPath() + "/" + fileName;
}

bool ServiceFiles::WriteAtomically(const std::string& path, const std::string& text) {
    // Process id plus counter gives each write its own name, for example "a.json.tmp-4321-0".
    // Being in the same folder keeps the rename within one file system.
    std::string tmp = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(g_writes++);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed before the test, so an error in writing buffered text, such as a full disk,
        // shows up before the rename.
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> ServiceFiles::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives nullopt, whereas an existing empty file gives an empty
    // string.
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ServiceFiles::AppendLine(const std::string& path, const std::string& line) {
    // One write with O_APPEND: two recorders on one file never interleave inside a line.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string text = line + "\n";
    const char* p = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same bytes are
            // tried again; other errors end the loop.
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
    return ok;
}

}  // namespace engine
