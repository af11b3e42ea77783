/*
 * Calculates with decimal numbers held as text, one digit per array element, so that their length
 * is not bound to a machine integer. StrToNumber splits a text into integer and fraction digits,
 * both least significant first, and NumberToStr joins them again, strips needless zeros and
 * empties the number. Products treat both parts as one whole number and put the point back by
 * count; sums first pad the operands to equal lengths. The helpers work in place and leave their
 * result in the first operand. Division stays on text and is built from SubtractStr and AddStr.
 */
#include "decimal/DecimalArithmetic.h"

#include <algorithm>

#include "platform/Errors.h"

namespace tessel {

namespace {

// Each character stands for one digit; anything else is not a number.
int32_t DigitValue(char c) { return StrToInt(std::string(1, c)); }

// Walks from the right, so "123" becomes {3, 2, 1} and an element's index is its power of ten.
TMathArray DigitsOf(const std::string& text) {
    TMathArray digits;
    digits.reserve(text.size());
    for (auto it = text.rbegin(); it != text.rend(); ++it) digits.push_back(DigitValue(*it));
    return digits;
}

void ClearNumber(TNumber& number) {
    number.IntDigits.clear();
    number.FracDigits.clear();
}

bool IsEmpty(const TNumber& number) {
    return number.IntDigits.empty() && number.FracDigits.empty();
}

// The whole number least significant digit first: the fraction below the
// integer part. Returns how many of the digits are fraction digits.
int32_t NumberToDigits(const TNumber& number, TMathArray& digits) {
    // Fraction digits come first because they are the less significant: 12.5 gives {5, 2, 1} and
    // the count 1.
    digits = number.FracDigits;
    digits.insert(digits.end(), number.IntDigits.begin(), number.IntDigits.end());
    return static_cast<int32_t>(number.FracDigits.size());
}

void DigitsToNumber(TNumber& number, const TMathArray& digits, int32_t fracCount, uint8_t sign) {
    // The first fracCount digits are the fraction. The minimum keeps the split inside the array
    // when there are fewer digits.
    const auto split = digits.begin() + std::min<size_t>(static_cast<size_t>(fracCount), digits.size());
    number.FracDigits.assign(digits.begin(), split);
    number.IntDigits.assign(split, digits.end());
    number.NonNegative = sign;
}

// Moves everything above 9 into the next element; r's top element is left
// to the caller, who sized r so that nothing carries out of it.
void PropagateCarries(TMathArray& r) {
    // Written as i + 1 < size() because size() - 1 would wrap around on an empty array.
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        r[i + 1] += r[i] / 10;
        r[i] %= 10;
    }
}

void MulDigits(const TMathArray& a, const TMathArray& b, TMathArray& r) {
    // Sums whole columns first, so elements may go far above 9 until the carries are moved. r must
    // hold zeros on entry and have room for every i + j.
    for (size_t i = 0; i < b.size(); ++i)
        for (size_t j = 0; j < a.size(); ++j) r[i + j] += b[i] * a[j];
    PropagateCarries(r);
}

TMathArray MultiplyDigits(const TMathArray& a, const TMathArray& b) {
    // A product has at most as many digits as both factors together. The spare top element stays
    // zero and is stripped when the text is made.
    TMathArray r(a.size() + b.size() + 1, 0);
    MulDigits(a, b, r);
    return r;
}

// Multiplies as whole numbers and then sets the point: for 1.5 and -0.2 the digits are 15 and 02,
// the product is 30 and two digits are fraction, which prints as "-.3".
void MulNumbers(TNumber& a, TNumber& b) {
    TMathArray da;
    TMathArray db;
    const int32_t fa = NumberToDigits(a, da);
    const int32_t fb = NumberToDigits(b, db);
    const uint8_t sign = a.NonNegative == b.NonNegative ? 1 : 0;
    DigitsToNumber(a, MultiplyDigits(da, db), fa + fb, sign);
    ClearNumber(b);
}

// The arrays start at the least significant digit, so integer parts are padded at the end but
// fractions at the front. Beside 0.25, the fraction of 1.5 changes from {5} to {0, 5}, which is
// .50.
void AlignNumbers(TNumber& a, TNumber& b) {
    const size_t intLength = std::max(a.IntDigits.size(), b.IntDigits.size());
    a.IntDigits.resize(intLength, 0);
    b.IntDigits.resize(intLength, 0);
    const size_t fracLength = std::max(a.FracDigits.size(), b.FracDigits.size());
    for (TMathArray* frac : {&a.FracDigits, &b.FracDigits})
        frac->insert(frac->begin(), fracLength - frac->size(), 0);
}

// Needs q to be at least as long as p, which AlignNumbers provides. Two digits and a carry make at
// most 19, so the carry is 0 or 1; the one out of the top is returned.
int32_t AddDigits(TMathArray& p, const TMathArray& q) {
    if (p.empty()) return 0;
    for (size_t i = 0; i < p.size(); ++i) p[i] += q[i];
    int32_t carry = 0;
    for (auto& digit : p) {
        digit += carry;
        carry = digit > 9 ? 1 : 0;
        digit -= 10 * carry;
    }
    return carry;
}

// The counterpart of AddDigits: a digit below zero gets 10 back and passes -1 on. For 52 - 7 the
// units are 2 - 7 = -5, stored as 5, and the tens become 4. A borrow out of the top is returned.
int32_t SubDigits(TMathArray& p, const TMathArray& q) {
    if (p.empty()) return 0;
    for (size_t i = 0; i < p.size(); ++i) p[i] -= q[i];
    int32_t borrow = 0;
    for (auto& digit : p) {
        digit += borrow;
        borrow = digit < 0 ? -1 : 0;
        digit -= 10 * borrow;
    }
    return borrow;
}

// A carry or borrow out of the fraction lands on the units digit, which a
// number written as ".5" does not have yet.
void AddToUnits(TNumber& a, TNumber& b, int32_t amount) {
    if (amount == 0) return;
    // Both numbers get the new digit, because the integer parts must stay equally long for the
    // step that follows.
    if (a.IntDigits.empty()) {
        a.IntDigits.push_back(0);
        b.IntDigits.push_back(0);
    }
    // The units digit may now be 10 or -1; the pass over the integer digits that follows brings it
    // back into range.
    a.IntDigits[0] += amount;
}

void AddMagnitudes(TNumber& a, TNumber& b) {
    AlignNumbers(a, b);
    // The fraction goes first, as its carry belongs to the integer part. For 0.7 + 0.5 the
    // fraction gives 2 and carry 1, and the units become 1: "1.2".
    AddToUnits(a, b, AddDigits(a.FracDigits, b.FracDigits));
    if (AddDigits(a.IntDigits, b.IntDigits) != 0) a.IntDigits.push_back(1);
    ClearNumber(b);
}

// Magnitudes of aligned numbers, most significant digit first.
bool MagnitudeBelow(const TNumber& a, const TNumber& b) {
    const auto below = [](const TMathArray& x, const TMathArray& y) {
        return std::lexicographical_compare(x.rbegin(), x.rend(), y.rbegin(), y.rend());
    };
    if (a.IntDigits != b.IntDigits) return below(a.IntDigits, b.IntDigits);
    return below(a.FracDigits, b.FracDigits);
}

// The first operand must not be the smaller one; the borrow out of the integer part is then zero
// and can be ignored.
void SubtractSmallerMagnitude(TNumber& larger, TNumber& smaller) {
    AddToUnits(larger, smaller, SubDigits(larger.FracDigits, smaller.FracDigits));
    SubDigits(larger.IntDigits, smaller.IntDigits);
}

void SubMagnitudes(TNumber& a, TNumber& b) {
    AlignNumbers(a, b);
    // Subtracts the smaller from the larger, and the larger one's sign comes along with the copy
    // into a. For 3 - 5, b holds 5 with a minus, becomes 2 and gives "-2".
    if (MagnitudeBelow(a, b)) {
        SubtractSmallerMagnitude(b, a);
        a = b;
    } else {
        SubtractSmallerMagnitude(a, b);
    }
    ClearNumber(b);
}

void AddNumbers(TNumber& a, TNumber& b) {
    if (a.NonNegative == b.NonNegative) {
        AddMagnitudes(a, b);
    } else if (a.NonNegative != 0) {
        // The non-negative operand is passed first in both mixed cases. Equal magnitudes leave the
        // first one in place, so 5 - 5 gives "0" without a minus.
        SubMagnitudes(a, b);
    } else {
        SubMagnitudes(b, a);
        a = b;
    }
}

std::string AddSigned(const std::string& a, const std::string& b, bool negateB) {
    TNumber first;
    TNumber second;
    StrToNumber(a, first);
    StrToNumber(b, second);
    // a - b is calculated as a + (-b), so subtraction needs no rules of its own for signs.
    if (negateB) second.NonNegative = second.NonNegative != 0 ? 0 : 1;
    AddNumbers(first, second);
    std::string result;
    NumberToStr(first, result);
    return result;
}

std::string FormatDigits(const TMathArray& digits, uint8_t sign) {
    TNumber number;
    DigitsToNumber(number, digits, 0, sign);
    std::string text;
    NumberToStr(number, text);
    return text;
}

std::string RepeatChar(char ch, int32_t count) {
    return std::string(static_cast<size_t>(std::max(count, 0)), ch);
}

void StripLeading(std::string& text, char ch) {
    // find_first_not_of gives npos when the text holds nothing but ch; the minimum then erases all
    // of it.
    text.erase(0, std::min(text.find_first_not_of(ch), text.size()));
}

void StripTrailing(std::string& text, char ch) {
    const size_t keep = text.find_last_not_of(ch);
    text.erase(keep == std::string::npos ? 0 : keep + 1);
}

bool StartsWithZeroOrIsEmpty(const std::string& text) { return text.empty() || text[0] == '0'; }

// At most nine subtractions make one quotient digit of a well-formed
// dividend; the bound keeps a malformed one from running away.
constexpr int kMaxSubtractionsPerDigit = 9;

}  // namespace

void StrToNumber(const std::string& text, TNumber& number) {
    ClearNumber(number);
    // An empty text gives a number without digits, which NumberToStr turns back into an empty
    // text. The sign is left as it was.
    if (text.empty()) return;
    std::string rest = text;
    number.NonNegative = 1;
    if (rest[0] == '-') {
        rest.erase(0, 1);
        number.NonNegative = 0;
    }
    // "-12.5" ends as integer digits {2, 1}, fraction digits {5} and NonNegative 0. With ".5" the
    // integer part stays empty.
    const size_t point = rest.find('.');
    if (point == std::string::npos) {
        number.IntDigits = DigitsOf(rest);
        return;
    }
    number.IntDigits = DigitsOf(rest.substr(0, point));
    number.FracDigits = DigitsOf(rest.substr(point + 1));
}

void NumberToStr(TNumber& number, std::string& text) {
    text.clear();
    if (IsEmpty(number)) return;
    for (auto it = number.IntDigits.rbegin(); it != number.IntDigits.rend(); ++it)
        text += std::to_string(*it);
    if (!number.FracDigits.empty()) {
        text += '.';
        for (auto it = number.FracDigits.rbegin(); it != number.FracDigits.rend(); ++it)
            text += std::to_string(*it);
    }
    while (text.size() >= 2 && text.front() == '0') text.erase(0, 1);
    // Zeros at the end go only when there is a point, as those of "100" carry value.
    if (text.find('.') != std::string::npos)
        while (text.size() >= 2 && text.back() == '0') text.pop_back();
    // Comes after the stripping, since a minus in front would hide the leading zeros from it.
    if (number.NonNegative == 0) text.insert(text.begin(), '-');
    ClearNumber(number);
}

std::string FactorialStr(const std::string& n) {
    const int32_t k = StrToInt(n);
    // Starts at 1, so 0 and negative inputs skip the loop and give "1". The zero elements that
    // each product adds on top are dropped by FormatDigits.
    TMathArray product{1};
    for (int32_t i = 1; i <= k; ++i) product = MultiplyDigits(product, DigitsOf(std::to_string(i)));
    return FormatDigits(product, 1);
}

std::string PowerStr(const std::string& base, const std::string& exp) {
    const int32_t e = StrToInt(exp);
    // A negative exponent gives "1" like zero does; an exponent of 1 returns the base exactly as
    // written.
    if (e <= 0) return "1";
    if (e == 1) return base;
    TNumber number;
    StrToNumber(base, number);
    TMathArray digits;
    const int32_t fracCount = NumberToDigits(number, digits);
    TMathArray product = digits;
    for (int32_t i = 1; i < e; ++i) product = MultiplyDigits(digits, product);
    const uint8_t sign = number.NonNegative == 0 && e % 2 == 1 ? 0 : 1;
    TNumber result;
    // Each factor brings its own fraction digits. For 1.5 squared, 15 * 15 = 225 with 1 * 2
    // fraction digits, so "2.25".
    DigitsToNumber(result, product, fracCount * e, sign);
    std::string text;
    NumberToStr(result, text);
    return text;
}

std::string MultiplyStr(const std::string& a, const std::string& b) {
    TNumber first;
    TNumber second;
    StrToNumber(a, first);
    StrToNumber(b, second);
    MulNumbers(first, second);
    std::string result;
    NumberToStr(first, result);
    return result;
}

std::string AddStr(const std::string& a, const std::string& b) { return AddSigned(a, b, false); }

std::string SubtractStr(const std::string& a, const std::string& b) {
    return AddSigned(a, b, true);
}

// Meant for whole numbers without sign or leading zeros: the longer one is then larger, so "9"
// comes before "10", and equal lengths compare digit by digit. Only the sign of the result has
// meaning.
int CompareNumStr(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

std::string DivIntStr(const std::string& a, const std::string& b) {
    // An empty dividend is settled before the divisor is looked at. A divisor that is empty or
    // starts with '0' gives an empty text instead of a quotient.
    if (a.empty()) return "0";
    if (StartsWithZeroOrIsEmpty(b)) return "";
    std::string dividend = a;
    std::string divisor = b;
    bool negative = false;
    for (std::string* operand : {&dividend, &divisor}) {
        if (!operand->empty() && operand->front() == '-') {
            operand->erase(0, 1);
            negative = !negative;
        }
    }
    // A divisor of only "-" or "-0" would never shrink the dividend.
    if (StartsWithZeroOrIsEmpty(divisor)) return "";
    std::string quotient = "0";
    if (dividend.size() < divisor.size()) return quotient;
    // Long division: chunk is the divisor moved under the dividend's top digit, and unit is what
    // one subtraction of it adds to the quotient. For 700 / 4, chunk 400 goes once, 40 seven times
    // and 4 five times, so the quotient grows from 100 to 170 to 175.
    const int32_t shift = static_cast<int32_t>(dividend.size() - divisor.size());
    std::string chunk = divisor;
    chunk.append(static_cast<size_t>(shift), '0');
    std::string unit = "1";
    unit.append(static_cast<size_t>(shift), '0');
    while (chunk.size() >= divisor.size()) {
        for (int i = 0; i < kMaxSubtractionsPerDigit && CompareNumStr(dividend, chunk) >= 0; ++i) {
            // SubtractStr strips leading zeros, which CompareNumStr needs because it compares
            // lengths first.
            dividend = SubtractStr(dividend, chunk);
            quotient = AddStr(quotient, unit);
        }
        // Both lose one zero together. The loop ends once the divisor itself has been used with
        // unit 1, and what remains of the dividend is dropped.
        chunk.pop_back();
        unit.pop_back();
    }
    // The quotient is cut towards zero, so -7 / 2 gives "-3". A zero quotient gets no minus.
    if (negative && quotient.front() != '0') quotient.insert(quotient.begin(), '-');
    return quotient;
}

std::string ShiftPointRight(const std::string& text, int n) {
    const size_t point = text.find('.');
    if (point == std::string::npos) return text + RepeatChar('0', n);
    const size_t places = static_cast<size_t>(std::max(n, 0));
    std::string digits = text.substr(0, point) + text.substr(point + 1);
    // Pads the fraction when the point moves past its end: "1.5" moved by 3 becomes the digits
    // "1500", while "1.25" moved by 1 needs no padding and gives "12.5".
    const size_t fracLength = std::max(text.size() - point - 1, places);
    digits.resize(point + fracLength, '0');
    std::string result = digits.substr(0, point + places) + "." + digits.substr(point + places);
    // Zeros go before the point does: in "1500." the point shields the zeros of the whole number,
    // and the other order would leave "15".
    StripTrailing(result, '0');
    StripTrailing(result, '.');
    return result;
}

std::string ShiftPointLeft(const std::string& text, int n) {
    const size_t places = static_cast<size_t>(std::max(n, 0));
    // The added zeros leave at least one digit before the point even for a short text: "5" moved
    // by 2 becomes "0005", then "00.05" and at last ".05".
    std::string result = RepeatChar('0', static_cast<int32_t>(places) + 1) + text;
    result.insert(result.end() - static_cast<std::ptrdiff_t>(places), '.');
    StripLeading(result, '0');
    if (result.find('.') != std::string::npos) StripTrailing(result, '0');
    if (!result.empty() && result.back() == '.') result.pop_back();
    return result;
}

// Scales a up, divides as whole numbers and moves the point back, so further decimals are cut off,
// not rounded. For 7 / 4 with 2 decimals, 700 / 4 = 175 gives "1.75"; 1 / 3 gives ".33".
std::string DivideStr(const std::string& a, const std::string& b, int decimals) {
    return ShiftPointLeft(DivIntStr(ShiftPointRight(a, decimals), b), decimals);
}

}  // namespace tessel
