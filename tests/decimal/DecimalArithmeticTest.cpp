/*
 * Checks decimal arithmetic on numbers held as text, comparing exact strings, so the spelling of a
 * result (no zero before the point, empty text for some quotients) is pinned along with its value.
 * Hand-written rows pair a deferred call with its expected text and run through one loop. A
 * separate sweep compares the same operations with machine integers, and the last tests cover
 * malformed input, where the thrown message matters, and a fractional dividend.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "decimal/DecimalArithmetic.h"
#include "support/WideDecimal.h"
#include "platform/Errors.h"

namespace tessel {
namespace {

// One table row. The call is stored as a lambda so that it runs inside the loop, next to its
// label. The label is a bare pointer, which holds because each row passes a string literal.
struct Case {
    const char* what;
    std::function<std::string()> compute;
    std::string expected;
};

// All rows share one assertion line, so the label is what tells a failing row apart. EXPECT_EQ
// does not stop the loop, so one run lists every mismatch; an exception from a row, however, skips
// the rows after it.
void ExpectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(c.compute(), c.expected) << c.what;
}

// Sends text through TNumber and back, which shows the normal form: "-0012" comes back as "-12"
// and "0.5" as ".5".
std::string Format(const std::string& text) {
    TNumber number;
    StrToNumber(text, number);
    std::string result;
    NumberToStr(number, result);
    return result;
}

// With 0 places, DivideStr returns empty text both for a quotient below 1 (1 / 3) and for a zero
// divisor, so callers cannot tell the two apart by the result; DivIntStr gives "0" for 1 / 3.
// Signed quotients drop the fraction towards zero: -7 / 2 is -3, not -4. 21! and 2^65 are there
// because neither fits in 64 bits.
TEST(DecimalArithmetic, IntegerEdgeCases) {
    ExpectAll({
        {"0!", [] { return FactorialStr("0"); }, "1"},
        {"1!", [] { return FactorialStr("1"); }, "1"},
        {"(-3)!", [] { return FactorialStr("-3"); }, "1"},
        {"3!", [] { return FactorialStr("3"); }, "6"},
        {"21!", [] { return FactorialStr("21"); }, "51090942171709440000"},
        {"5^0", [] { return PowerStr("5", "0"); }, "1"},
        {"007^1 keeps the text", [] { return PowerStr("007", "1"); }, "007"},
        {"2^10", [] { return PowerStr("2", "10"); }, "1024"},
        {"(-2)^3", [] { return PowerStr("-2", "3"); }, "-8"},
        {"(-2)^2", [] { return PowerStr("-2", "2"); }, "4"},
        {"2^65", [] { return PowerStr("2", "65"); }, "36893488147419103232"},
        {"negative exponent", [] { return PowerStr("2", "-1"); }, "1"},
        {"3 - 5", [] { return SubtractStr("3", "5"); }, "-2"},
        {"5 - 5", [] { return SubtractStr("5", "5"); }, "0"},
        {"-7 + 3", [] { return AddStr("-7", "3"); }, "-4"},
        {"3 + -7", [] { return AddStr("3", "-7"); }, "-4"},
        {"-5 + 5", [] { return AddStr("-5", "5"); }, "0"},
        {"-2 - 3", [] { return SubtractStr("-2", "3"); }, "-5"},
        {"999 + 1", [] { return AddStr("999", "1"); }, "1000"},
        {"1000 - 1", [] { return SubtractStr("1000", "1"); }, "999"},
        {"empty + 5", [] { return AddStr("", "5"); }, "5"},
        {"-3 * 4", [] { return MultiplyStr("-3", "4"); }, "-12"},
        {"-3 * -4", [] { return MultiplyStr("-3", "-4"); }, "12"},
        {"7 / 2", [] { return DivideStr("7", "2", 0); }, "3"},
        {"24 / 4", [] { return DivideStr("24", "4", 0); }, "6"},
        {"-7 / 2", [] { return DivideStr("-7", "2", 0); }, "-3"},
        {"7 / -2", [] { return DivideStr("7", "-2", 0); }, "-3"},
        {"1 / 3", [] { return DivideStr("1", "3", 0); }, ""},
        {"0 / 5", [] { return DivideStr("0", "5", 0); }, ""},
        {"5 / 0", [] { return DivideStr("5", "0", 0); }, ""},
        {"5 / empty", [] { return DivideStr("5", "", 0); }, ""},
        {"10 / 05", [] { return DivideStr("10", "05", 0); }, ""},
        {"5 / -0", [] { return DivideStr("5", "-0", 0); }, ""},
        {"5 / -", [] { return DivideStr("5", "-", 0); }, ""},
        {"21! / 21", [] { return DivideStr("51090942171709440000", "21", 0); },
         "2432902008176640000"},
        {"10^21 / 7", [] { return DivideStr("1000000000000000000000", "7", 0); },
         "142857142857142857142"},
        {"DivIntStr keeps 0", [] { return DivIntStr("1", "3"); }, "0"},
        {"DivIntStr of empty", [] { return DivIntStr("", "3"); }, "0"},
    });
}

// The places argument is an upper limit: 7 / 2 to 2 places is "3.5", without a padding zero.
// Trailing zeros after the point go but the point itself stays, so "10.0" becomes "10." and .5 +
// .5 becomes "1.". Shifting left fills with zeros, taking "5" by 3 places to ".005".
TEST(DecimalArithmetic, FractionsAndFormatting) {
    ExpectAll({
        {"7 / 2 to 2 places", [] { return DivideStr("7", "2", 2); }, "3.5"},
        {"1 / 3 to 5 places", [] { return DivideStr("1", "3", 5); }, ".33333"},
        {"1 / 200 to 3 places", [] { return DivideStr("1", "200", 3); }, ".005"},
        {"0.5 + 0.25", [] { return AddStr("0.5", "0.25"); }, ".75"},
        {".5 + .5 carries into a missing units digit", [] { return AddStr(".5", ".5"); }, "1."},
        {"1.5 - 2.7", [] { return SubtractStr("1.5", "2.7"); }, "-1.2"},
        {"2.7 - 1.5", [] { return SubtractStr("2.7", "1.5"); }, "1.2"},
        {"1.05 - 0.1 borrows from the units", [] { return SubtractStr("1.05", "0.1"); }, ".95"},
        {"1.5 * 0.2", [] { return MultiplyStr("1.5", "0.2"); }, ".3"},
        {"1.5 ^ 2", [] { return PowerStr("1.5", "2"); }, "2.25"},
        {"10.0", [] { return Format("10.0"); }, "10."},
        {"-0012", [] { return Format("-0012"); }, "-12"},
        {"000", [] { return Format("000"); }, "0"},
        {"1.50", [] { return Format("1.50"); }, "1.5"},
        {"0.5", [] { return Format("0.5"); }, ".5"},
        {"empty", [] { return Format(""); }, ""},
        {"shift right, no point", [] { return ShiftPointRight("7", 2); }, "700"},
        {"shift right, point", [] { return ShiftPointRight("3.5", 2); }, "350"},
        {"shift right, trailing zeros", [] { return ShiftPointRight("3.00", 1); }, "30"},
        {"shift left", [] { return ShiftPointLeft("350", 2); }, "3.5"},
        {"shift left, below 1", [] { return ShiftPointLeft("5", 3); }, ".005"},
        {"shift left, zero", [] { return ShiftPointLeft("0", 0); }, ""},
    });
}

// Plain text order would put "10" before "9", since '1' is less than '9'; the length has to decide
// first. Only the sign of the result is checked, not its size.
TEST(DecimalArithmetic, CompareNumStrOrdersByLengthThenDigits) {
    EXPECT_GT(CompareNumStr("10", "9"), 0);
    EXPECT_LT(CompareNumStr("12", "13"), 0);
    EXPECT_EQ(CompareNumStr("77", "77"), 0);
}

using testing::WideDecimal;

// Works on its own copy of the text. Zero would become "-0", so the caller uses it only when the
// difference is at least 1.
std::string Negated(std::string text) {
    text.insert(text.begin(), '-');
    return text;
}

// Pairs each of the 11 values with every other and with itself, in both orders. Neighbours such as
// 9 and 10 or 99 and 100 force carries and borrows across a change of length.
TEST(DecimalArithmetic, AgreesWithMachineArithmetic) {
    const std::vector<uint64_t> values = {0, 1, 2, 9, 10, 99, 100, 12345, 999999937,
                                          4294967296ULL, 2432902008176640000ULL};
    for (uint64_t a : values) {
        for (uint64_t b : values) {
            const std::string sa = std::to_string(a);
            const std::string sb = std::to_string(b);
            // The product needs 128 bits: the largest value squared is about 5.9e36, far beyond 64
            // bits but still below 2^128. Widening one operand before the operation is enough,
            // because the other is then converted too.
            const auto wide = static_cast<unsigned __int128>(a);
            EXPECT_EQ(AddStr(sa, sb), WideDecimal(wide + b)) << sa << " + " << sb;
            EXPECT_EQ(MultiplyStr(sa, sb), WideDecimal(wide * b)) << sa << " * " << sb;
            // Unsigned subtraction would wrap round when a < b, so the smaller value is always
            // taken from the larger and the sign is added as text.
            EXPECT_EQ(SubtractStr(sa, sb), a >= b ? WideDecimal(a - b) : Negated(WideDecimal(b - a)))
                << sa << " - " << sb;
            // Covers the two cases in which DivideStr gives empty text. It also guards the machine
            // division below: a / b is evaluated only when this is false, so b is never 0 there.
            const bool zeroQuotient = b == 0 || a < b;
            EXPECT_EQ(DivideStr(sa, sb, 0), zeroQuotient ? "" : WideDecimal(a / b)) << sa << " / " << sb;
        }
    }
}

// The message usually quotes just the offending character, as 'a' for "1a", but PowerStr quotes
// its whole exponent, '1.5'. A minus is accepted as a leading sign, yet is rejected inside a
// number, as in "5-3".
TEST(DecimalArithmetic, NonDigitsRaiseTheConversionError) {
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { MultiplyStr("1a", "2"); }, "'a' is not a valid integer value"},
        {[] { AddStr("3", "1 "); }, "' ' is not a valid integer value"},
        {[] { SubtractStr("5-3", "1"); }, "'-' is not a valid integer value"},
        {[] { DivideStr("x", "2", 0); }, "'x' is not a valid integer value"},
        {[] { FactorialStr("x"); }, "'x' is not a valid integer value"},
        {[] { PowerStr("2", "1.5"); }, "'1.5' is not a valid integer value"},
    };
    for (const auto& [call, message] : cases) {
        // The exception is caught by hand because its text has to be compared as well as its type.
        // A call that returns normally reaches ADD_FAILURE, which records the failure and lets the
        // remaining cases run.
        try {
            call();
            ADD_FAILURE() << "no error, expected " << message;
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// The quotient is not compared, so this pins only that the call returns without throwing when a
// fraction meets 0 places.
TEST(DecimalArithmetic, DividendWithUnexpectedFractionStillFinishes) {
    EXPECT_NO_THROW(DivideStr("7.5", "2", 0));
}

}  // namespace
}  // namespace tessel
