#include "platform/FileServices.h"

#include <cerrno>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/Errors.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

// C streams: no locale machinery on every open, which matters for the many
// small appends of a parse.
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

void WriteWith(const std::string& path, const std::string& bytes, const char* mode) {
    File file = Open(path, mode);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    if (!written || std::fclose(file.release()) != 0) ThrowIoError(path);
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
    return ReadFileRange(path, 0, FileSize(path));
}

std::string ReadFileRange(const std::string& path, int64_t from, int64_t count) {
    File file = Open(path, "rb");
    std::string bytes;
    if (count <= 0) return bytes;
    if (from > 0 && std::fseek(file.get(), static_cast<long>(from), SEEK_SET) != 0) ThrowIoError(path);
    bytes.resize(static_cast<size_t>(count));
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

void WriteFileBytes(const std::string& path, const std::string& bytes) { WriteWith(path, bytes, "wb"); }

void AppendFileBytes(const std::string& path, const std::string& bytes) { WriteWith(path, bytes, "ab"); }

void TruncateFile(const std::string& path, int64_t size) {
    std::error_code ec;
    fs::resize_file(path, static_cast<uintmax_t>(size), ec);
    if (ec) throw IoError(path, ec.message());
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

bool CopyFileOver(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) error = ec.message();
    return !ec;
}

}  // namespace tessel
