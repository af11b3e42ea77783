#pragma once
// The two error kinds that end an operation; the front end shows what().
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tessel {

// A file could not be opened, read, written or created.
class IoError : public std::runtime_error {
public:
    IoError(const std::string& path, const std::string& systemText)
        : std::runtime_error(path + ": " + systemText), path_(path), systemText_(systemText) {}
    const std::string& path() const { return path_; }
    const std::string& systemText() const { return systemText_; }

private:
    std::string path_;
    std::string systemText_;
};

// Text that should have been a number was not.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& text)
        : std::runtime_error("'" + text + "' is not a valid integer value") {}
};

// The operation was asked to stop (StopRequested) before it was done.
class Interrupted : public std::runtime_error {
public:
    Interrupted() : std::runtime_error("interrupted") {}
};

// Decimal text to a 32-bit integer: an optional sign, then digits only.
// Anything else, or a value out of range, raises ConvertError.
int32_t StrToInt(const std::string& text);

// IoError for path with the text of the current errno.
[[noreturn]] void ThrowIoError(const std::string& path);

}  // namespace tessel
