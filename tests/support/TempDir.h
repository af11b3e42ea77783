#pragma once
// A private folder for one test, removed with everything in it at the end.
#include <filesystem>
#include <string>
#include <vector>

namespace tessel::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes bytes to name inside the folder; returns the full path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// Files directly inside folder, by name.
std::vector<std::string> ListFiles(const std::filesystem::path& folder);

}  // namespace tessel::testing
