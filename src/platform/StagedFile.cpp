#include "platform/StagedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/Errors.h"
#include "platform/FileServices.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

// Dot-prefixed, so that a folder listing passes over a copy in the making.
std::string RandomHexName(std::mt19937_64& random) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string name = ".tessel-";
    uint64_t bits = random();
    for (int i = 0; i < 8; ++i, bits >>= 4) name += kDigits[bits & 15];
    return name + ".tmp";
}

std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

}  // namespace

std::string MakeTempFileName(const std::string& folder) {
    std::random_device seed;
    std::mt19937_64 random((uint64_t{seed()} << 32) ^ seed());
    int lastError = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = (fs::path(folder) / RandomHexName(random)).string();
        errno = 0;
        // "x" creates the file exclusively, so two callers never share a name.
        if (std::FILE* file = std::fopen(name.c_str(), "wbx")) {
            std::fclose(file);
            return name;
        }
        lastError = errno;
        if (lastError != EEXIST) break;
    }
    throw IoError(folder, std::strerror(lastError != 0 ? lastError : EIO));
}

StagedFile::StagedFile(const std::string& target, const std::string& bytes) : target_(target) {
    try {
        temporary_ = MakeTempFileName(FolderOf(target));
        WriteFileBytes(temporary_, bytes);
    } catch (const IoError& error) {
        DeleteFileQuietly(temporary_);
        throw IoError(target, error.systemText());
    }
}

StagedFile::~StagedFile() { DeleteFileQuietly(temporary_); }

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::exchange(other.temporary_, {})) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this == &other) return *this;
    DeleteFileQuietly(temporary_);
    target_ = std::move(other.target_);
    temporary_ = std::exchange(other.temporary_, {});
    return *this;
}

void StagedFile::Commit() {
    std::error_code ec;
    fs::rename(temporary_, target_, ec);
    if (ec) throw IoError(target_, ec.message());
    temporary_.clear();
}

}  // namespace tessel
