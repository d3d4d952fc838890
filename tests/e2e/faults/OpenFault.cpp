// Loaded into the real game with LD_PRELOAD: fails the opens of one file as the system would,
// for a file that is there and sound (too many open files, no access, an I/O error).
//   FENWATCH_FAIL_OPEN   the file's name (the last part of the path opened)
//   FENWATCH_FAIL_ERRNO  the errno a failed open sets
//   FENWATCH_FAIL_TIMES  how many opens of it fail, from the first; 0 or unset: every one
#include <dlfcn.h>
#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<int> g_failed{0};

bool Fails(const char* path) {
    const char* name = std::getenv("FENWATCH_FAIL_OPEN");
    if (name == nullptr) return false;
    const char* slash = std::strrchr(path, '/');
    if (std::strcmp(slash ? slash + 1 : path, name) != 0) return false;
    const char* times = std::getenv("FENWATCH_FAIL_TIMES");
    const int limit = times ? std::atoi(times) : 0;
    if (limit > 0 && g_failed.fetch_add(1) >= limit) return false;
    const char* error = std::getenv("FENWATCH_FAIL_ERRNO");
    errno = error ? std::atoi(error) : EIO;
    return true;
}

// The call the library replaces, or the failure.
template <class... Dir>
int OpenOrFail(const char* name, const char* path, int flags, int mode, Dir... dir) {
    if (Fails(path)) return -1;
    using Open = int (*)(Dir..., const char*, int, ...);
    return reinterpret_cast<Open>(dlsym(RTLD_NEXT, name))(dir..., path, flags, mode);
}

FILE* FopenOrFail(const char* name, const char* path, const char* mode) {
    if (Fails(path)) return nullptr;
    using Fopen = FILE* (*)(const char*, const char*);
    return reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, name))(path, mode);
}

}  // namespace

// The mode argument is there only when the flags create a file.
#define FENWATCH_MODE_AFTER(last)        \
    int mode = 0;                        \
    if (flags & (O_CREAT | O_TMPFILE)) { \
        va_list args;                    \
        va_start(args, last);            \
        mode = va_arg(args, int);        \
        va_end(args);                    \
    }

extern "C" {

int open(const char* path, int flags, ...) {
    FENWATCH_MODE_AFTER(flags)
    return OpenOrFail("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    FENWATCH_MODE_AFTER(flags)
    return OpenOrFail("open64", path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    FENWATCH_MODE_AFTER(flags)
    return OpenOrFail("openat", path, flags, mode, dir);
}

int openat64(int dir, const char* path, int flags, ...) {
    FENWATCH_MODE_AFTER(flags)
    return OpenOrFail("openat64", path, flags, mode, dir);
}

FILE* fopen(const char* path, const char* mode) { return FopenOrFail("fopen", path, mode); }
FILE* fopen64(const char* path, const char* mode) { return FopenOrFail("fopen64", path, mode); }

}  // extern "C"
