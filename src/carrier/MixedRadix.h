#pragma once
// The coding of a file's choices. The choices, in order, are cut into
// blocks: a block takes choices while the product of their radices stays
// below 2^128. A block whose product is P carries floor(log2 P) bits; read
// as a binary number V (first bit most significant), they give the forms
// d1..dk of its choices as the mixed-radix digits of V, the first choice
// most significant: V = (...(d1 * r2 + d2) * r3 + ...) * rk + dk.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessel::carrier {

int32_t CapacityBits(const std::vector<uint64_t>& radices);

// The forms that bits (CapacityBits long; any byte but '1' reads as 0) pick.
std::vector<uint64_t> FormsOfBits(const std::vector<uint64_t>& radices, std::string_view bits);

// The bits that the forms carry: the inverse of FormsOfBits. Forms that no
// write would choose (V at or beyond 2^bits) give V's low bits.
std::string BitsOfForms(const std::vector<uint64_t>& radices, const std::vector<uint64_t>& forms);

}  // namespace tessel::carrier
