#pragma once
// Exact arithmetic on decimal digit strings (21! exceeds 64 bits).
#include <cstdint>
#include <string>
#include <vector>

namespace tessel {

using TMathArray = std::vector<int32_t>;  // one decimal digit per element

struct TNumber {
    TMathArray IntDigits;   // least significant first
    TMathArray FracDigits;  // least significant first
    uint8_t NonNegative = 1;
};

std::string FactorialStr(const std::string& n);
std::string PowerStr(const std::string& base, const std::string& exp);
std::string MultiplyStr(const std::string& a, const std::string& b);
std::string AddStr(const std::string& a, const std::string& b);
std::string SubtractStr(const std::string& a, const std::string& b);
std::string DivideStr(const std::string& a, const std::string& b, int decimals);

// Internal operations, exposed for tests.
void StrToNumber(const std::string& text, TNumber& number);
void NumberToStr(TNumber& number, std::string& text);
int CompareNumStr(const std::string& a, const std::string& b);
std::string DivIntStr(const std::string& a, const std::string& b);
std::string ShiftPointRight(const std::string& text, int n);
std::string ShiftPointLeft(const std::string& text, int n);

}  // namespace tessel
