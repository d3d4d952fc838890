#pragma once
// Makes a file unwritable for the rest of a test, as a read-only file is for a player: by its
// mode bits for an ordinary user, by the immutable flag for root (whom mode bits do not stop).
// ok() is false when neither is possible here; the flag is cleared again on destruction.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

class Unwritable {
public:
    explicit Unwritable(std::string path) : _path(std::move(path)) {
        if (geteuid() != 0) {
            _ok = chmod(_path.c_str(), 0444) == 0;
            return;
        }
        _ok = _immutable = SetImmutable(true);
    }
    ~Unwritable() {
        if (_immutable) SetImmutable(false);
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    bool ok() const { return _ok; }

private:
    bool SetImmutable(bool on) {
        int fd = open(_path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return done;
    }
    std::string _path;
    bool _ok = false;
    bool _immutable = false;
};
