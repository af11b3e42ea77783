#pragma once
// Byte-level file services. Failures that end an operation raise IoError
// with the path and the system's text.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace tessel {

std::string ReadFileBytes(const std::string& path);
int64_t FileSize(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);  // create or replace
void DeleteFileQuietly(const std::string& path);

// The bytes of the regular file at path, in one open and one read; nothing
// when path names a folder, a FIFO or a device, or no file (unless mustExist,
// which raises IoError for it). A file larger than maxSize raises IoError
// "File too large".
std::optional<std::string> ReadRegularFile(const std::string& path, int64_t maxSize,
                                           bool mustExist = false);

// Creates path, which must not exist yet, holding bytes; false when it
// existed. Other failures raise IoError and leave no file behind.
bool WriteNewFile(const std::string& path, const std::string& bytes);

// Which file a path names, whatever the path: its device and its number.
struct FileId {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileId&) const = default;
};
struct FileIdHash {
    size_t operator()(const FileId& id) const {
        return std::hash<uint64_t>()(id.inode) ^ (std::hash<uint64_t>()(id.device) << 1);
    }
};
// Nothing when path does not exist.
std::optional<FileId> FileIdentity(const std::string& path);

// The files that some paths name: whether another path names one of them
// costs the same however many there are.
class FileIdentities {
public:
    explicit FileIdentities(const std::vector<std::string>& paths);
    bool Holds(const std::string& path) const;

private:
    std::unordered_set<FileId, FileIdHash> ids_;
};

}  // namespace tessel
