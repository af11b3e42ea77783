/*
 * Converts bytes and numbers to text of '0' and '1' and back; the byte conversion is built on the
 * number one, so both share one bit order.
 */
#include "message/Bits.h"

namespace tessel {

// Empty text passes, since nothing in it differs from the two digits.
bool IsBitString(std::string_view text) {
    return text.find_first_not_of("01") == std::string_view::npos;
}

std::string BytesToBits(std::string_view bytes) {
    std::string bits;
    bits.reserve(bytes.size() * 8);
    for (unsigned char byte : bytes) bits += NumberToBits(byte, 8);
    return bits;
}

std::string BitsToBytes(std::string_view bits) {
    std::string bytes((bits.size() + 7) / 8, '\0');
    // Bit i lands in byte i / 8 under the mask 0x80 >> (i % 8): bit 10 sets 0x20 in byte 1.
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1') bytes[i / 8] = static_cast<char>(bytes[i / 8] | (0x80 >> (i % 8)));
    return bytes;
}

std::string NumberToBits(uint64_t value, size_t width) {
    std::string bits(width, '0');
    for (size_t i = 0; i < width; ++i)
        if ((value >> (width - 1 - i)) & 1) bits[i] = '1';
    return bits;
}

uint64_t BitsToNumber(std::string_view bits) {
    uint64_t value = 0;
    for (char bit : bits) value = (value << 1) | (bit == '1' ? 1 : 0);
    return value;
}

void XorBits(std::string& bits, std::string_view mask) {
    for (size_t i = 0; i < bits.size(); ++i)
        if (mask[i] == '1') bits[i] = bits[i] == '1' ? '0' : '1';
}

}  // namespace tessel
