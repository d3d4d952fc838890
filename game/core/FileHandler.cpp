/*
 * Reads and writes whole files for the saves and turns system failures into the exception types
 * callers tell apart. A write goes through a temporary file, a sync and a rename; a read opens the
 * file, checks its kind and size on the open descriptor, collects the bytes and decodes them to
 * UTF-8. The test hooks and the hold flag are process-wide state: the hold is checked before the
 * write hook, so a held write neither reaches the hook nor touches the disk.
 */
#include "game/core/FileHandler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>

#include "engine/storage/AppPaths.h"
#include "engine/storage/FileOpen.h"
#include "engine/storage/Resources.h"

namespace fs = std::filesystem;

namespace {

// Lone surrogates and values above 0x10FFFF become U+FFFD, so the output stays valid UTF-8.
// Example: 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string FromUtf16(const std::string& bytes, std::size_t start, bool bigEndian) {
    std::string out;
    auto unit = [&](std::size_t i) -> char32_t {
        auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    // Steps by whole two-byte units; an odd byte at the end is dropped.
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. A high half without its partner stays as it is and becomes U+FFFD in
                // AppendUtf8.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string FromUtf32(const std::string& bytes, bool bigEndian) {
    std::string out;
    // Starts behind the four-byte mark; up to three bytes left over at the end are dropped.
    for (std::size_t i = 4; i + 3 < bytes.size(); i += 4) {
        char32_t c = 0;
        for (int k = 0; k < 4; ++k) {
            auto b = static_cast<unsigned char>(bytes[i + (bigEndian ? k : 3 - k)]);
            c = c << 8 | b;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Takes the length explicitly because some marks contain zero bytes, which would end a C string
// early.
bool StartsWith(const std::string& s, const char* prefix, std::size_t n) {
    return s.size() >= n && std::memcmp(s.data(), prefix, n) == 0;
}

// The text as UTF-8, following a byte-order mark when there is one.
std::string DecodeText(const std::string& bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) return bytes.substr(3);
    // Must be tested before the two-byte mark FF FE, which is also how this one begins; otherwise
    // UTF-32 text would be read as UTF-16.
    if (StartsWith(bytes, "\xFF\xFE\x00\x00", 4)) return FromUtf32(bytes, false);
    if (StartsWith(bytes, "\x00\x00\xFE\xFF", 4)) return FromUtf32(bytes, true);
    if (StartsWith(bytes, "\xFF\xFE", 2)) return FromUtf16(bytes, 2, false);
    if (StartsWith(bytes, "\xFE\xFF", 2)) return FromUtf16(bytes, 2, true);
    return bytes;
}

std::string Reason(int err) { return std::strerror(err); }

// A static inside a function is built on first use, so a hook can be set during static
// initialisation too.
FileHandler::WriteFault& Fault() {
    static FileHandler::WriteFault fault;
    return fault;
}

std::function<void(const std::string&)>& ReplaceObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

FileHandler::ReadFault& ReadFaultHook() {
    static FileHandler::ReadFault fault;
    return fault;
}

bool g_savesHeld = false;

}  // namespace

void FileHandler::SetWriteFault(WriteFault fault) { Fault() = std::move(fault); }
void FileHandler::SetReadFault(ReadFault fault) { ReadFaultHook() = std::move(fault); }
void FileHandler::HoldSaves(bool held) { g_savesHeld = held; }
bool FileHandler::SavesHeld() { return g_savesHeld; }
void FileHandler::SetReplaceObserver(std::function<void(const std::string& path)> observer) {
    ReplaceObserver() = std::move(observer);
}

std::string FileHandler::GetSavePath(const std::string& fileName) {
    return engine::AppPaths::PersistentDataPath() + "/" + fileName;
}

std::string FileHandler::GetSaveFolderPath(const std::string& fileName) { return GetSavePath(fileName); }

std::string FileHandler::GetLevelsFolderPath(const std::string& fileName) {
    std::string folder = engine::AppPaths::DataPath() + "/Resources";
    std::error_code ec;
    fs::create_directories(folder, ec);  // a failure shows when the file is written
    return folder + "/" + fileName;
}

void FileHandler::WriteFile(const std::string& path, const std::string& content) {
    if (g_savesHeld) return;
    if (const auto& fault = Fault())
        if (int err = fault(path)) throw FileAccessError(path, "write (" + Reason(err) + ")");
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Kept in the target's own folder because rename cannot move a file across file systems.
    std::string tmp = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    int fd = mkstemp(tmp.data());
    if (fd < 0) throw FileAccessError(path, "create (" + Reason(errno) + ")");
    auto fail = [&](const char* what) {
        // Saved first, as close and unlink may overwrite errno.
        int err = errno;
        close(fd);
        unlink(tmp.c_str());
        throw FileAccessError(path, std::string(what) + " (" + Reason(err) + ")");
    };
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = write(fd, data, left);
        // A signal may interrupt the call before anything is written, which is no failure; a short
        // write just moves data on and loops.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("write");
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // A new file gets the usual permissions (mkstemp makes it owner-only).
    mode_t mask = umask(0);
    // The mask can be read only by setting it, so it is put back at once. With a mask of 022 the
    // file gets 0666 & ~022 = 0644.
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0) fail("write");
    // The content must be on the disk before the rename, or a crash could leave the new name on an
    // empty or partial file.
    if (fsync(fd) != 0) fail("write");
    // Does not go through fail, which would close the descriptor a second time.
    if (close(fd) != 0) {
        int err = errno;
        unlink(tmp.c_str());
        throw FileAccessError(path, "write (" + Reason(err) + ")");
    }
    // Up to here the old file is untouched; the rename swaps in the new one in a single step.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        unlink(tmp.c_str());
        throw FileAccessError(path, "replace (" + Reason(err) + ")");
    }
    // The rename itself reaches the disk with the folder.
    int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    if (const auto& observer = ReplaceObserver()) observer(path);
}

void FileHandler::RemoveFile(const std::string& path) {
    if (g_savesHeld) return;
    if (unlink(path.c_str()) != 0 && errno != ENOENT) throw FileAccessError(path, "remove (" + Reason(errno) + ")");
}

std::string FileHandler::ReadSaveFile(const std::string& path) {
    if (const auto& fault = ReadFaultHook())
        if (int err = fault(path)) throw FileReadFailure(path, err);
    // Non-blocking, so a FIFO put in the file's place cannot hold the open; fstat then decides
    // on the very file that was opened.
    int fd = engine::OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Three outcomes: no file reads as empty text, the other errors NoFileThere accepts mean
        // there is no save to read, and the rest count as a failure of this attempt.
        if (errno == ENOENT) return "";
        if (engine::NoFileThere(errno)) throw FileAccessError(path, "read (" + Reason(errno) + ")");
        throw FileReadFailure(path, errno);
    }
    // Closes the descriptor on the throws below as well as on the normal return.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat st {};
    if (fstat(fd, &st) != 0) throw FileReadFailure(path, errno);
    if (!S_ISREG(st.st_mode)) throw FileAccessError(path, "read (not a regular file)");
    if (st.st_size > kMaxSaveFileBytes)
        throw FileAccessError(path, "read (" + std::to_string(st.st_size) + " bytes, more than a save can hold)");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    while (true) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileReadFailure(path, errno);
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (static_cast<long long>(bytes.size()) + n > kMaxSaveFileBytes)
            throw FileAccessError(path, "read (more than a save can hold)");
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    // The size limit applies to the raw bytes; the decoded text may be longer, since a two-byte
    // UTF-16 unit can take three bytes in UTF-8.
    return DecodeText(bytes);
}

std::string FileHandler::ReadResourceFile(const std::string& path) {
    if (const auto& fault = ReadFaultHook())
        if (int err = fault(path)) throw FileReadFailure(path, err);
    std::optional<std::string> text;
    try {
        text = engine::Resources::LoadText(path);
    } catch (const engine::ResourceReadError& e) {
        // Carries the file and errno from the resource layer, so callers handle it like a failed
        // save read.
        throw FileReadFailure(e.file(), e.error());
    }
    if (!text) throw MissingResource(path);
    return *text;
}

std::string FileHandler::FailedThisTime(const std::exception& e) {
    // Tests the derived type, so a plain FileAccessError, such as one for a folder or an oversized
    // file, yields "".
    if (dynamic_cast<const FileReadFailure*>(&e)) return e.what();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "not enough memory to read it";
    return "";
}
