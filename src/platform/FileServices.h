#pragma once
// Byte-level file services over the C++ standard library. Failures that end an
// operation raise IoError with the path and the system's text.
#include <cstdint>
#include <string>

namespace tessel {

std::string ReadFileBytes(const std::string& path);
// Bytes [from, from + count) of path, fewer at its end.
std::string ReadFileRange(const std::string& path, int64_t from, int64_t count);
int64_t FileSize(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);   // create or replace
void AppendFileBytes(const std::string& path, const std::string& bytes);  // create when missing
void TruncateFile(const std::string& path, int64_t size);
bool FileExists(const std::string& path);  // false for a folder
void DeleteFileQuietly(const std::string& path);
// Copies from over to; false (and the system's text in error) on failure.
bool CopyFileOver(const std::string& from, const std::string& to, std::string& error);

}  // namespace tessel
