#pragma once
// Files that appear complete or not at all: written under a temporary name
// in their own folder and renamed into place.
#include <string>

namespace tessel {

// The bytes of target, written under a temporary name beside it. Commit
// renames them into place (replacing what was there); a staged file that is
// never committed is removed. Failures raise IoError naming target.
class StagedFile {
public:
    StagedFile(const std::string& target, const std::string& bytes);
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::string& target() const { return target_; }
    void Commit();

private:
    std::string target_;
    std::string temporary_;  // empty once committed or moved from
};

// A folder that appears complete or not at all: filled under a temporary
// name beside target and renamed into place (target may be an empty
// folder). One that is never committed is removed with all it holds.
class StagedFolder {
public:
    explicit StagedFolder(const std::string& target);
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    const std::string& path() const { return temporary_; }
    void Commit();

private:
    std::string target_;
    std::string temporary_;  // empty once committed
};

}  // namespace tessel
