#pragma once
// 128-bit numbers as decimal text, to compare them with the decimal arithmetic.
#include <string>

namespace tessel::testing {

inline std::string WideDecimal(unsigned __int128 value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

}  // namespace tessel::testing
