#include "platform/FileServices.h"

#include <cerrno>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <system_error>

#include <sys/stat.h>

#include "platform/Errors.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

// C streams: no locale machinery on every open.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const std::string& path, const char* mode) {
    errno = 0;
    File file(std::fopen(path.c_str(), mode));
    if (!file) ThrowIoError(path);
    return file;
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
    const int64_t size = FileSize(path);
    File file = Open(path, "rb");
    std::string bytes(static_cast<size_t>(size), '\0');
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
    if (!written || std::fclose(file.release()) != 0) ThrowIoError(path);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

void DeleteFileQuietly(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    fs::remove(path, ec);
}

std::optional<FileId> FileIdentity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileId{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

}  // namespace tessel
