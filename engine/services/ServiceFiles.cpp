#include "engine/services/ServiceFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/FileOpen.h"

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

std::optional<std::string> ServiceFiles::Read(const std::string& path) { return ReadContents(path).text; }

ServiceFiles::Contents ServiceFiles::ReadContents(const std::string& path) {
    Contents contents;
    // Non-blocking, so a FIFO in the file's place cannot hold the open; fstat then judges the
    // very file that was opened.
    int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int failure = 0;  // the errno of a read that failed on a file that may be sound
    if (fd < 0) {
        // Missing is no failure, and what is no file at all is no file to read.
        if (errno == ENOENT) return contents;
        if (!NoFileThere(errno)) failure = errno;
    }
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) != 0) failure = errno;
    if (fd >= 0 && !failure && S_ISREG(st.st_mode) && st.st_size <= kMaxReadBytes) {
        std::string bytes;
        char buf[16384];
        bool ok = true;
        while (true) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failure = errno;
                ok = false;
            }
            if (n <= 0) break;
            // A file that grows while it is read is held to the same limit.
            if (static_cast<long long>(bytes.size()) + n > kMaxReadBytes) {
                ok = false;
                break;
            }
            bytes.append(buf, static_cast<std::size_t>(n));
        }
        if (ok) contents.text = std::move(bytes);
    }
    if (fd >= 0) ::close(fd);
    contents.failed = failure != 0;
    if (contents.failed)
        Debug::LogWarning("\"" + path + "\" cannot be read (" + std::strerror(failure) + "); it is left as it is");
    else if (!contents.text)
        Debug::LogWarning("\"" + path + "\" is not a regular file of at most " + std::to_string(kMaxReadBytes) +
                          " bytes that can be read; it is ignored");
    return contents;
}

bool ServiceFiles::AppendLine(const std::string& path, const std::string& line) {
    // One write with O_APPEND: two recorders on one file never interleave inside a line.
    // Non-blocking: a FIFO without a reader fails the open instead of holding it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string text = line + "\n";
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              st.st_size + static_cast<long long>(text.size()) <= kMaxAppendedBytes;
    const char* p = text.data();
    std::size_t left = ok ? text.size() : 0;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // A full disk took part of the line: the file ends where it ended before.
    if (!ok && left < text.size() && ::ftruncate(fd, st.st_size) != 0)
        Debug::LogWarning("\"" + path + "\": a cut line could not be taken back (" + std::strerror(errno) + ")");
    ::close(fd);
    return ok;
}

bool ServiceFiles::DropCutLine(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool dropped = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        // Back from the end, a block at a time, to the last newline.
        char buf[4096];
        off_t end = st.st_size, keep = -1;
        bool cut = false;
        while (end > 0 && keep < 0) {
            const off_t start = end > static_cast<off_t>(sizeof buf) ? end - static_cast<off_t>(sizeof buf) : 0;
            const ssize_t n = ::pread(fd, buf, static_cast<std::size_t>(end - start), start);
            if (n != end - start) break;
            for (ssize_t i = n - 1; i >= 0 && keep < 0; --i) {
                if (buf[i] == '\n')
                    keep = start + i + 1;
                else
                    cut = true;
            }
            end = start;
        }
        if (end == 0 && keep < 0 && cut) keep = 0;
        if (cut && keep >= 0) dropped = ::ftruncate(fd, keep) == 0;
    }
    ::close(fd);
    if (dropped) Debug::Log("\"" + path + "\": a cut line at its end is dropped");
    return dropped;
}

}  // namespace engine
