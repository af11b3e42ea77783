#include "platform/StagedFile.h"

#include <cerrno>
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
std::string RandomHexName() {
    thread_local std::mt19937_64 random((uint64_t{std::random_device()()} << 32) ^ std::random_device()());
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

// A file of a unique name created in folder, holding bytes; its name.
// A new name in folder that create makes; create tells false when the name
// is taken, so that another is tried.
template <typename Create>
std::string UniqueName(const fs::path& folder, Create create) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = (folder / RandomHexName()).string();
        if (create(name)) return name;
    }
    throw IoError(folder.string(), std::strerror(EEXIST));
}

std::string MakeTempFileName(const fs::path& folder, const std::string& bytes) {
    return UniqueName(folder, [&bytes](const std::string& name) { return WriteNewFile(name, bytes); });
}

// Removal needs write access to every folder, which a mirrored folder's own
// permission bits may not give.
void RemoveTreeQuietly(const std::string& path) {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

}  // namespace

StagedFile::StagedFile(const std::string& target, const std::string& bytes) : target_(target) {
    try {
        temporary_ = MakeTempFileName(FolderOf(target), bytes);
    } catch (const IoError& error) {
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

StagedFolder::StagedFolder(const std::string& target) : target_(target) {
    const auto createFolder = [&target](const std::string& name) {
        std::error_code ec;
        if (fs::create_directory(name, ec)) return true;
        if (ec) throw IoError(target, ec.message());
        return false;
    };
    try {
        temporary_ = UniqueName(FolderOf(target), createFolder);
    } catch (const IoError& error) {
        throw IoError(target, error.systemText());
    }
}

StagedFolder::~StagedFolder() {
    if (!temporary_.empty()) RemoveTreeQuietly(temporary_);
}

void StagedFolder::Commit() {
    std::error_code ec;
    fs::rename(temporary_, target_, ec);
    if (ec) throw IoError(target_, ec.message());
    temporary_.clear();
}

}  // namespace tessel
