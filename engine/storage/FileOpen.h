#pragma once
// Opening a file to read it, as the save, resource and service readers all do: an open that a
// signal interrupts is tried again, and an open that fails because of what is at the path (a
// link loop, a socket, a device without a driver, a folder) is told apart from one that failed
// this time on a file that may be sound.
#include <fcntl.h>

#include <cerrno>

namespace engine {

inline int OpenRetrying(const char* path, int flags) {
    int fd = -1;
    do {
        fd = ::open(path, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

inline bool NoFileThere(int err) { return err == ELOOP || err == ENXIO || err == ENODEV || err == EISDIR; }

}  // namespace engine
