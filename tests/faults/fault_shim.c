/* Makes one file call of the program fail, for tests that run the real
 * binary with LD_PRELOAD. TESSEL_FAULT="CALL:KIND:N:ERROR" fails the Nth call
 * CALL (open, read, write, close, rename) on a file of KIND: "source" (opened
 * read-only) or "copy" (created); renames are all of kind "copy". (Standard
 * output is written by stdio inside the C library, out of this reach.) ERROR is an errno name, or VANISH: an open that removes its
 * file first, as if it had been removed a moment before. Each failure adds
 * "CALL KIND N ERROR main|worker" to the file TESSEL_FAULT_LOG. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

enum Kind { kOther, kSource, kCopy };

static const char* const kKindNames[] = {"other", "source", "copy"};
static const struct {
    const char* name;
    int code;
} kErrors[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO}, {"EACCES", EACCES}, {"EDQUOT", EDQUOT},
               {"EROFS", EROFS}, {"ENOENT", ENOENT}, {"VANISH", -1}};

enum { kMaxFd = 4096 };
static _Atomic unsigned char fdKinds[kMaxFd];

static char faultCall[16];
static int faultKind = -1;
static long faultOccurrence;
static int faultError;
static const char* faultErrorName;
static atomic_long seen;

static int (*realOpen)(const char*, int, ...);
static int (*realOpenat)(int, const char*, int, ...);
static ssize_t (*realRead)(int, void*, size_t);
static ssize_t (*realWrite)(int, const void*, size_t);
static int (*realClose)(int);
static int (*realRename)(const char*, const char*);
static int (*realRenameat)(int, const char*, int, const char*);

static void Configure(const char* text) {
    char kind[16], error[16];
    if (sscanf(text, "%15[^:]:%15[^:]:%ld:%15s", faultCall, kind, &faultOccurrence, error) != 4) {
        faultCall[0] = '\0';
        return;
    }
    for (int k = 0; k < 3; ++k)
        if (strcmp(kind, kKindNames[k]) == 0) faultKind = k;
    for (size_t e = 0; e < sizeof kErrors / sizeof kErrors[0]; ++e)
        if (strcmp(error, kErrors[e].name) == 0) {
            faultError = kErrors[e].code;
            faultErrorName = kErrors[e].name;
        }
    if (faultKind < 0 || faultErrorName == NULL) faultCall[0] = '\0';
}

__attribute__((constructor)) static void Start(void) {
    realOpen = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    realOpenat = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat");
    realRead = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    realWrite = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    realClose = (int (*)(int))dlsym(RTLD_NEXT, "close");
    realRename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    realRenameat = (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    const char* fault = getenv("TESSEL_FAULT");
    if (fault != NULL) Configure(fault);
}

static void Log(void) {
    const char* path = getenv("TESSEL_FAULT_LOG");
    if (path == NULL) return;
    char line[128];
    const int n = snprintf(line, sizeof line, "%s %s %ld %s %s\n", faultCall, kKindNames[faultKind],
                           faultOccurrence, faultErrorName, gettid() == getpid() ? "main" : "worker");
    const int fd = realOpen(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (realWrite(fd, line, (size_t)n) != n) { /* the test sees the line missing */ }
    realClose(fd);
}

/* Whether this call is the one that fails; it counts the calls of its kind. */
static int Fails(const char* call, int kind) {
    if (faultCall[0] == '\0' || kind != faultKind || strcmp(call, faultCall) != 0) return 0;
    if (atomic_fetch_add(&seen, 1) + 1 != faultOccurrence) return 0;
    Log();
    return 1;
}

static int KindOfFd(int fd) {
    return fd >= 0 && fd < kMaxFd ? fdKinds[fd] : kOther;
}

static int KindOfOpen(int flags) {
    if (flags & O_CREAT) return kCopy;
    if ((flags & O_ACCMODE) == O_RDONLY && !(flags & O_DIRECTORY)) return kSource;
    return kOther;
}

/* The fault of an open, or the real open with its descriptor's kind noted. */
static int Opened(int dirfd, const char* path, int flags, mode_t mode) {
    const int kind = KindOfOpen(flags);
    if (Fails("open", kind)) {
        if (faultError >= 0) {
            errno = faultError;
            return -1;
        }
        unlink(path);
    }
    const int fd = realOpenat(dirfd, path, flags, mode);
    if (fd >= 0 && fd < kMaxFd) fdKinds[fd] = (unsigned char)kind;
    return fd;
}

static mode_t ModeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Opened(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) __attribute__((alias("open")));

int openat(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Opened(dirfd, path, flags, mode);
}

ssize_t read(int fd, void* buffer, size_t size) {
    if (Fails("read", KindOfFd(fd))) {
        errno = faultError;
        return -1;
    }
    return realRead(fd, buffer, size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
    if (Fails("write", KindOfFd(fd))) {
        errno = faultError;
        return -1;
    }
    return realWrite(fd, buffer, size);
}

/* Like the kernel, a failed close still releases the descriptor. */
int close(int fd) {
    const int kind = KindOfFd(fd);
    if (fd >= 0 && fd < kMaxFd) fdKinds[fd] = kOther;
    const int result = realClose(fd);
    if (Fails("close", kind)) {
        errno = faultError;
        return -1;
    }
    return result;
}

int rename(const char* from, const char* to) {
    if (Fails("rename", kCopy)) {
        errno = faultError;
        return -1;
    }
    return realRename(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    if (Fails("rename", kCopy)) {
        errno = faultError;
        return -1;
    }
    return realRenameat(fromDir, from, toDir, to);
}
