/*
 * Creates temporary files by trial: a random name is opened for exclusive creation, and a clash
 * leads to another try, up to 100 in all. The caller owns the file from then on and can hand its
 * name to a TempFileRemover.
 */
#include "pipeline/TempFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/Errors.h"
#include "platform/FileServices.h"

namespace tessel {

namespace {

std::string RandomHexName(std::mt19937_64& random) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string name;
    uint64_t bits = random();
    // Takes the lowest four bits first, so a value ending in hexadecimal 1F starts the name with
    // F1.
    for (int i = 0; i < 8; ++i, bits >>= 4) name += kDigits[bits & 15];
    return name + ".tmp";
}

}  // namespace

std::string MakeTempFileName() {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) throw IoError("temporary folder", ec.message());
    std::random_device seed;
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
    std::mt19937_64 random((uint64_t{seed()} << 32) ^ seed());
    int lastError = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = (folder / RandomHexName(random)).string();
        errno = 0;
        // "x" creates the file exclusively, so two callers never share a name.
        if (std::FILE* file = std::fopen(name.c_str(), "wbx")) {
            std::fclose(file);
            return name;
        }
        lastError = errno;
        // Only a taken name is worth another try.
        if (lastError != EEXIST) break;
    }
    throw IoError(folder.string(), std::strerror(lastError != 0 ? lastError : EIO));
}

}  // namespace tessel

namespace tessel {

TempFileRemover::~TempFileRemover() { DeleteFileQuietly(name_); }

}  // namespace tessel
