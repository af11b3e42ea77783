#pragma once
// The group coder: the capacity, read and write steps of a group. A group of
// n items carries floor(log2(n!)) bits, which pick the order of the items by
// its lexicographic rank. At most 21 items, so ranks fit in 128 bits.
#include <cstdint>
#include <string>

#include "state/FileState.h"

namespace tessel {

using Rank = unsigned __int128;

// Runs the step of OpMode on GroupTable; true exactly when a statement group
// was cut (lexeme then stands behind the first rejected statement).
bool ApplyGroupOperation(FileState& state, Tlexemma& lexeme, bool defaultResult = false);
bool MeasureGroup(FileState& state, Tlexemma& lexeme);
bool DecodeGroup(FileState& state, Tlexemma& lexeme);
bool EncodeGroup(FileState& state, Tlexemma& lexeme);

// The next count message bits into BitBuffer (positions 1..count, NUL after);
// "0" filler when the message ends inside; empty when it had ended.
void ReadMessageBits(FileState& state, int32_t count);

// Bit buffers are 1-based: characters at positions 1..n, a NUL after them.
// BitsToNumber reads at most 127 bits.
Rank BitsToNumber(const std::string& buffer);
void NumberToBits(Rank value, std::string& buffer, int32_t width);
int32_t FloorLog2(Rank value);
Rank Factorial(int32_t n);  // n <= 34
int32_t TakeFreePosition(FileState& state, int32_t k);
int32_t FreeRankOf(FileState& state, int32_t p);

}  // namespace tessel
