/*
 * Turns the order of a group's items into message bits and back, using the lexicographic rank of a
 * permutation. Each step starts with StartGroupStep, which resets the permutation arrays,
 * establishes the item count and adds the group's bits to TotalBits. Decoding then turns PermCode
 * into a rank and appends its binary digits to the result; encoding reads bits as a rank, turns it
 * into PermCode and emits the items in that order. TakenFlags records the positions already used
 * during either conversion, so one reset serves one conversion only.
 */
#include "engine/GroupCoder.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GroupAnalysis.h"
#include "output/NaturalLayout.h"
#include "output/OutputWriter.h"
#include "parser/SymbolTables.h"

namespace tessel {

namespace {

bool IsPosition(int32_t p) { return p >= 1 && p <= kPermutationSize; }

// Valid only for p from 1 to kPermutationSize, so a position that may be out of range goes through
// IsPosition first. The reference lets callers both test and set the flag.
uint8_t& TakenFlag(FileState& state, int32_t p) {
    return state.TakenFlags[static_cast<size_t>(p - 1)];
}

// What the three steps share before they differ.
struct GroupStep {
    int32_t itemCount = 0;
    Rank factorial = 1;
    int32_t bits = 0;
    bool complete = true;
    // Start 0 with end -1 is the empty range, kept when no statement is rejected.
    int32_t rejectStart = 0;
    int32_t rejectEnd = -1;
};

// A capacity step needs only the count of items: it leaves the order alone.
enum class StepKind { Count, Rank, Sort };

// False when there is no group; otherwise the group is in canonical order
// (ranked or sorted as kind asks) and its bits are counted.
bool StartGroupStep(FileState& state, Tlexemma& lexeme, StepKind kind, GroupStep& step) {
    ResetPermutationState(state);
    if (state.GroupCount == 0) return false;
    if (state.GroupFlag == 0) {
        if (kind == StepKind::Rank) RankDeclarations(state);
        else if (kind == StepKind::Sort) SortDeclarations(state);
        step.itemCount = state.GroupCount;
    } else {
        // The analysis runs even for a pure count, because a name conflict can shorten the group
        // and so lower its capacity.
        step.itemCount = AnalyzeGroup(state, lexeme, step.complete, step.rejectStart, step.rejectEnd);
        if (kind == StepKind::Rank) RankStatements(state, step.itemCount);
        else if (kind == StepKind::Sort) SortStatements(state, step.itemCount);
    }
    step.factorial = Factorial(step.itemCount);
    // Rounding down keeps each number of that many bits below the factorial, so it is a valid
    // rank. Four items have 24 orders and carry 4 bits, values 0 to 15; a single item carries
    // none.
    step.bits = FloorLog2(step.factorial);
    state.TotalBits += step.bits;
    TraceLine(state, std::to_string(step.bits));
    return true;
}

bool FinishGroupStep(FileState& state, const GroupStep& step) {
    AddGroupEntry(state, "", "", true);
    return !step.complete;
}

// The lexicographic rank of the order in PermCode.
Rank RankOfOrder(FileState& state, const GroupStep& step) {
    Rank rank = 0;
    for (int32_t k = step.itemCount, i = 0; k >= 1; --k, ++i) {
        const int32_t position = state.PermCode[static_cast<size_t>(i)];
        // Counts the free positions smaller than this one; each stands for (k - 1)! orders that
        // come earlier. For PermCode 3, 1, 2 the first step adds 2 * 2! = 4 and the others add 0,
        // so the rank is 4.
        const int32_t below = FreeRankOf(state, position) - 1;
        if (below > 0) rank += Factorial(k - 1) * static_cast<Rank>(below);
        if (IsPosition(position)) TakenFlag(state, position) = 1;
    }
    return rank;
}

// Fills PermCode with the order whose lexicographic rank is value.
void OrderOfRank(FileState& state, const GroupStep& step, Rank value) {
    if (step.itemCount == 0) return;
    Rank rest = value;
    for (int32_t k = step.itemCount, i = 0; k >= 2; --k, ++i) {
        const Rank weight = Factorial(k - 1);
        // The inverse of RankOfOrder: q free positions are skipped. For rank 4 of three items, q
        // is 2 and picks position 3, then q is 0 and picks 1, and the last item gets the remaining
        // 2. A value below the factorial keeps q under k, so the picks stay within the item count.
        const Rank q = rest / weight;
        rest -= q * weight;
        state.PermCode[static_cast<size_t>(i)] = TakeFreePosition(state, static_cast<int32_t>(q) + 1);
    }
    state.PermCode[static_cast<size_t>(step.itemCount - 1)] = TakeFreePosition(state, 1);
}

Rank MessageNumber(FileState& state, int32_t bits) {
    // A group without capacity leaves the message position alone and takes rank 0, the canonical
    // order.
    if (bits <= 0) return 0;
    ReadMessageBits(state, bits);
    const Rank value = BitsToNumber(state.BitBuffer);
    state.BitBuffer.clear();
    return value;
}

void EmitItems(FileState& state, int32_t count) {
    if (state.OutputLayout == Layout::Natural && state.KeepOutput) {
        if (state.GroupFlag != 0) return CopyNaturalStatements(state, count);
        // A false result means the natural layout was not used, and the declarations are then
        // written one by one below.
        if (WriteNaturalDeclarations(state, count)) return;
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t item = state.PermCode[static_cast<size_t>(i)];
        if (state.GroupFlag == 0) WriteGroupEntry(state, item);
        else CopyGroupEntry(state, item);
    }
}

// Callers size their buffers; one that is too short grows instead of
// being written past.
void PutBit(std::string& buffer, size_t position, char ch) {
    if (buffer.size() <= position) buffer.resize(position + 1, '\0');
    buffer[position] = ch;
}

size_t LengthBeforeNul(const std::string& buffer) {
    if (buffer.size() <= 1) return 0;
    // The search skips index 0, which is not part of the bit string and may itself be NUL.
    const size_t nul = buffer.find('\0', 1);
    return (nul == std::string::npos ? buffer.size() : nul) - 1;
}

// The binary digits of value, least significant first; "0" for 0.
std::string LowDigitsFirst(Rank value) {
    std::string digits;
    do {
        digits += static_cast<char>('0' + static_cast<int>(value & 1));
        value >>= 1;
    } while (value != 0);
    return digits;
}

void ReportPositionError(FileState& state) { state.Messages.push_back("Error in get function"); }

}  // namespace

bool ApplyGroupOperation(FileState& state, Tlexemma& lexeme, bool defaultResult) {
    switch (state.OpMode) {
        case kOpRead: return DecodeGroup(state, lexeme);
        case kOpWrite: return EncodeGroup(state, lexeme);
        case kOpCapacity: return MeasureGroup(state, lexeme);
        default: return defaultResult;
    }
}

bool MeasureGroup(FileState& state, Tlexemma& lexeme) {
    GroupStep step;
    if (!StartGroupStep(state, lexeme, StepKind::Count, step)) return false;
    return FinishGroupStep(state, step);
}

bool DecodeGroup(FileState& state, Tlexemma& lexeme) {
    GroupStep step;
    if (!StartGroupStep(state, lexeme, StepKind::Rank, step)) return false;
    const Rank rank = RankOfOrder(state, step);
    // A source order can have a rank of 2^bits or more, but it stays below 2^(bits + 1). The size
    // therefore leaves room for the unused index 0, bits + 1 digits and a NUL.
    state.BitBuffer = std::string(static_cast<size_t>(step.bits) + 3, '\0');
    // NumberToBits writes a single character for ranks 0 and 1, so the zeros in front of it must
    // already be there.
    std::fill_n(state.BitBuffer.begin() + 1, step.bits, '0');
    NumberToBits(rank, state.BitBuffer, step.bits);
    AppendResultBits(state, state.BitBuffer, step.bits);
    state.BitBuffer.clear();
    return FinishGroupStep(state, step);
}

bool EncodeGroup(FileState& state, Tlexemma& lexeme) {
    GroupStep step;
    if (!StartGroupStep(state, lexeme, StepKind::Sort, step)) return false;
    OrderOfRank(state, step, MessageNumber(state, step.bits));
    EmitItems(state, step.itemCount);
    const bool cut = FinishGroupStep(state, step);
    if (state.GroupFlag != 0) CopySourceRange(state, step.rejectStart, step.rejectEnd);
    return cut;
}

void ReadMessageBits(FileState& state, int32_t count) {
    const auto wanted = static_cast<size_t>(std::max(count, 0));
    state.BitBuffer = std::string(wanted + 3, '\0');
    // With the message used up, the buffer holds only NULs. BitsToNumber reads that as 0, so later
    // groups come out in canonical order.
    if (state.MessagePos >= state.Message.size()) return;
    const std::string_view bits = state.Message.substr(state.MessagePos, wanted);
    state.MessagePos += static_cast<uint32_t>(bits.size());
    // Missing low-order bits of the group that meets the message's end are "0".
    std::fill_n(state.BitBuffer.begin() + 1, wanted, '0');
    // With "10" left and four bits wanted, the buffer reads "1000", which is 8, and MessagePos
    // moves on by two only.
    std::copy(bits.begin(), bits.end(), state.BitBuffer.begin() + 1);
}

Rank BitsToNumber(const std::string& buffer) {
    const size_t length = std::min<size_t>(LengthBeforeNul(buffer), 127);
    Rank value = 0;
    for (size_t j = 1; j <= length; ++j) value = (value << 1) + static_cast<Rank>(buffer[j] == '1');
    return value;
}

// A value of one digit goes to position width alone; longer values fill
// the positions from 1, right-aligned to width when they are shorter.
void NumberToBits(Rank value, std::string& buffer, int32_t width) {
    if (value <= 1) {
        PutBit(buffer, width == -1 ? 1 : static_cast<size_t>(std::max(width, 0)),
               static_cast<char>('0' + static_cast<int>(value)));
        return;
    }
    std::string digits = LowDigitsFirst(value);
    // The terminator has to be written before the digits, because padding may put a digit in the
    // same place. Value 5 at width 4 sets a NUL at position 4, which the last digit of "0101" then
    // replaces.
    PutBit(buffer, digits.size() + 1, '\0');
    if (width != -1 && digits.size() < static_cast<size_t>(std::max(width, 0)))
        digits.resize(static_cast<size_t>(width), '0');
    for (size_t i = 0; i < digits.size(); ++i) PutBit(buffer, i + 1, digits[digits.size() - 1 - i]);
}

int32_t FloorLog2(Rank value) {
    int32_t log = 0;
    while (value > 1) {
        value >>= 1;
        ++log;
    }
    return log;
}

Rank Factorial(int32_t n) {
    // 34! is the largest factorial below 2^128; the next product would wrap around silently.
    if (n > 34) throw std::out_of_range("factorial beyond 128 bits");
    Rank product = 1;
    for (int32_t k = 2; k <= n; ++k) product *= static_cast<Rank>(k);
    return product;
}

int32_t TakeFreePosition(FileState& state, int32_t k) {
    int32_t seen = 0;
    for (int32_t p = 1; p <= kPermutationSize; ++p) {
        if (TakenFlag(state, p) != 0) continue;
        // With position 3 taken, k = 3 returns position 4. When fewer than k positions are free,
        // the loop runs out and the result is 0, which is not a position.
        if (++seen == k) {
            TakenFlag(state, p) = 1;
            return p;
        }
    }
    ReportPositionError(state);
    return 0;
}

int32_t FreeRankOf(FileState& state, int32_t p) {
    if (!IsPosition(p)) {
        ReportPositionError(state);
        return 0;
    }
    int32_t free = 0;
    // Only positions below p are examined, so the result does not depend on whether p itself is
    // already taken.
    for (int32_t below = 1; below < p; ++below)
        if (state.TakenFlags[static_cast<size_t>(below - 1)] == 0) ++free;
    return free + 1;
}

}  // namespace tessel
