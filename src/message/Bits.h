#pragma once
// Bit strings: one '0' or '1' character a bit, the first bit most significant.
#include <cstdint>
#include <string>
#include <string_view>

namespace tessel {

bool IsBitString(std::string_view text);
// Eight bits a byte.
std::string BytesToBits(std::string_view bytes);
// Eight bits to a byte; a last partial byte is padded with zero bits.
std::string BitsToBytes(std::string_view bits);
// value in exactly width bits (width at most 64).
std::string NumberToBits(uint64_t value, size_t width);
// The number that at most 64 bits spell.
uint64_t BitsToNumber(std::string_view bits);
// Flips the bits of bits where mask has a one; mask is at least as long.
void XorBits(std::string& bits, std::string_view mask);

}  // namespace tessel
