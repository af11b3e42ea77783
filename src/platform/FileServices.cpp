/*
 * Reads, writes, deletes and identifies files by path. Whole-file reads and replacing writes go
 * through C streams; descriptors serve where open flags matter, for reading without blocking on a
 * FIFO and for creating a file only if its name is free. ThrowIoError takes its text from errno,
 * so the code keeps errno intact between a failed call and the throw.
 */
#include "platform/FileServices.h"

#include <cerrno>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Errors.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

// C streams: no locale machinery on every open.
struct FileCloser {
    // The result of fclose is lost here, so WriteFileBytes closes its stream itself.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const std::string& path, const char* mode) {
    // Cleared so that a failure which sets no errno is not reported with an older error's text.
    errno = 0;
    File file(std::fopen(path.c_str(), mode));
    if (!file) ThrowIoError(path);
    return file;
}

// Closes the descriptor however the reading ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

private:
    int fd_;
};

// A write may take fewer bytes than asked: if 4 of 10 are taken, the next call offers the 6 from
// offset 4. On false, errno is left for the caller.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
    const int64_t size = FileSize(path);
    File file = Open(path, "rb");
    std::string bytes(static_cast<size_t>(size), '\0');
    // Cuts the string to what was read, should the file have shrunk since it was measured; bytes
    // added since then are not read.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    if (std::ferror(file.get())) ThrowIoError(path);
    return bytes;
}

int64_t FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) throw IoError(path, ec.message());
    return static_cast<int64_t>(size);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    File file = Open(path, "wb");
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Buffered bytes may fail to reach the file only at fclose, so its result counts. release()
    // keeps the deleter from closing the stream again.
    if (!written || std::fclose(file.release()) != 0) ThrowIoError(path);
}

void DeleteFileQuietly(const std::string& path) {
    // A committed or moved-from StagedFile passes an empty name here.
    if (path.empty()) return;
    std::error_code ec;
    fs::remove(path, ec);
}

std::optional<std::string> ReadRegularFile(const std::string& path, int64_t maxSize,
                                           bool mustExist) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so no such file can exist.
        if ((errno == ENOENT || errno == ENOTDIR) && !mustExist) return std::nullopt;
        ThrowIoError(path);
    }
    const Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) ThrowIoError(path);
    // Asked of the open descriptor, so the check and the read concern the same file even if the
    // path is replaced meanwhile. mustExist makes no difference here.
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    if (info.st_size > maxSize) throw IoError(path, "File too large");
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ThrowIoError(path);
        if (n == 0) break;  // shrunk while read
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
    // O_EXCL makes the test and the creation one step, so two callers cannot both take a name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        ThrowIoError(path);
    }
    const bool written = WriteAll(fd, bytes);
    // Saved because close may overwrite it.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    const int error = written ? errno : writeError;
    ::unlink(path.c_str());
    // Restored after unlink, which may have changed it, for ThrowIoError to read.
    errno = error;
    ThrowIoError(path);
}

FileIdentities::FileIdentities(const std::vector<std::string>& paths) {
    // Paths that name no file are left out.
    for (const std::string& path : paths)
        if (const auto id = FileIdentity(path)) ids_.insert(*id);
}

bool FileIdentities::Holds(const std::string& path) const {
    const auto id = FileIdentity(path);
    return id && ids_.count(*id) != 0;
}

std::optional<FileId> FileIdentity(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link and its target have one identity.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileId{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

}  // namespace tessel
