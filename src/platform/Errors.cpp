/*
 * Turns decimal text into a range-checked integer and the current errno into an exception.
 */
#include "platform/Errors.h"

#include <cerrno>
#include <cstring>

namespace tessel {

int32_t StrToInt(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) throw ConvertError(text);
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < '0' || c > '9') throw ConvertError(text);
        value = value * 10 + (c - '0');
        // Stopping one past INT32_MAX keeps value far from overflow yet lets "-2147483648"
        // through; the unsigned form fails the final range check.
        if (value > int64_t{INT32_MAX} + 1) throw ConvertError(text);
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) throw ConvertError(text);
    return static_cast<int32_t>(value);
}

void ThrowIoError(const std::string& path) {
    // Read first, before building the exception's strings can change errno.
    const int code = errno;
    throw IoError(path, code != 0 ? std::strerror(code) : "input/output error");
}

}  // namespace tessel
