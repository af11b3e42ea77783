#include "platform/FileServices.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/Errors.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

std::ifstream OpenForReading(const std::string& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) ThrowIoError(path);
    return in;
}

void WriteWith(const std::string& path, const std::string& bytes, std::ios::openmode mode) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | mode);
    if (!out) ThrowIoError(path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) ThrowIoError(path);
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
    return ReadFileRange(path, 0, FileSize(path));
}

std::string ReadFileRange(const std::string& path, int64_t from, int64_t count) {
    std::ifstream in = OpenForReading(path);
    std::string bytes;
    if (count <= 0) return bytes;
    in.seekg(from);
    bytes.resize(static_cast<size_t>(count));
    in.read(bytes.data(), count);
    if (in.bad()) ThrowIoError(path);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

int64_t FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) throw IoError(path, ec.message());
    return static_cast<int64_t>(size);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    WriteWith(path, bytes, std::ios::trunc);
}

void AppendFileBytes(const std::string& path, const std::string& bytes) {
    WriteWith(path, bytes, std::ios::app);
}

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
