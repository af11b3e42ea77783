/*
 * Analyses a group of declarations or statements, puts it in canonical order and converts between
 * the order of its items and message bits. Ranks, factorials and weights are decimal strings
 * handled by the string arithmetic functions, so they are not bound to the width of a machine
 * integer. StartGroupStep prepares the item count and capacity; then RankOfOrder leads from
 * PermCode to bits, or OrderOfRank from bits to PermCode. Both conversions mark used positions in
 * TakenFlags, so the permutation state is reset at the start of each step. Row numbers, item
 * positions and bit positions all count from 1.
 */
#include "engine/Utessel.h"

#include <algorithm>
#include <vector>

#include "decimal/UMathServices.h"
#include "output/uvivod.h"
#include "parser/Ugramma.h"
#include "pipeline/MessageFiles.h"
#include "platform/Errors.h"

namespace tessel {

namespace {

// Takes a 1-based row number, the form in which head lists and SortedRows hold rows.
const Ttable& Row(const ProcessingState& state, int32_t row) {
    return state.GroupTable[static_cast<size_t>(row - 1)];
}

// Heads carry their start position in Info; word rows "0", closing rows "-1".
bool IsHead(const Ttable& entry) { return entry.Info > "0"; }

std::vector<int32_t> HeadRows(const ProcessingState& state) {
    std::vector<int32_t> heads;
    for (int32_t row = 1; row <= state.GroupCount; ++row)
        if (IsHead(Row(state, row))) heads.push_back(row);
    return heads;
}

// Statement k (0-based) occupies rows bounds[k] .. bounds[k + 1] - 1.
std::vector<std::string> StatementNames(const ProcessingState& state,
                                        const std::vector<int32_t>& bounds, size_t k) {
    std::vector<std::string> names;
    for (int32_t row = bounds[k]; row < bounds[k + 1]; ++row)
        if (Row(state, row).Info != "-1") names.push_back(Row(state, row).Name);
    return names;
}

bool ShareAName(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (const auto& name : a)
        if (std::find(b.begin(), b.end(), name) != b.end()) return true;
    return false;
}

// The longest run from the start in which no two statements share a name.
size_t ConflictFreeRun(const ProcessingState& state, const std::vector<int32_t>& bounds) {
    // bounds has one entry more than there are statements, so a group without heads gives 0 here.
    const size_t count = bounds.size() - 1;
    std::vector<std::vector<std::string>> names;
    for (size_t k = 0; k < count; ++k) {
        names.push_back(StatementNames(state, bounds, k));
        // Conflicts are sought among all earlier statements, since a new order may swap statements
        // that are far apart. The first statement has nothing to conflict with, so a group with
        // heads accepts at least one.
        for (size_t earlier = 0; earlier < k; ++earlier)
            if (ShareAName(names[earlier], names[k])) return k;
    }
    return count;
}

// Canonical order: by Name as unsigned bytes; equal names keep their order.
bool NameBefore(const Ttable& a, const Ttable& b) { return a.Name < b.Name; }

void SortGroupRows(ProcessingState& state) {
    std::stable_sort(state.GroupTable.begin(), state.GroupTable.begin() + state.GroupCount,
                     NameBefore);
}

// The head rows of the first count statements, in source order.
std::vector<int32_t> FirstHeads(const ProcessingState& state, int32_t count) {
    std::vector<int32_t> heads = HeadRows(state);
    const size_t limit = static_cast<size_t>(std::clamp(count, 0, kPermutationSize));
    // The permutation arrays have room for a fixed number of items, so the list is cut to that
    // size before anything is copied into them.
    if (heads.size() > limit) heads.resize(limit);
    return heads;
}

void SortHeadRows(ProcessingState& state, const std::vector<int32_t>& heads) {
    std::vector<int32_t> sorted = heads;
    std::stable_sort(sorted.begin(), sorted.end(), [&state](int32_t a, int32_t b) {
        return NameBefore(Row(state, a), Row(state, b));
    });
    // Only row numbers are reordered. The rows of a statement must stay together in GroupTable,
    // because a statement is found by its head and the rows after it.
    std::copy(sorted.begin(), sorted.end(), state.SortedRows.begin());
}

bool IsPosition(int32_t p) { return p >= 1 && p <= kPermutationSize; }

uint8_t& TakenFlag(ProcessingState& state, int32_t p) {
    return state.TakenFlags[static_cast<size_t>(p - 1)];
}

// Callers compare with "0" to detect zero; an empty string would keep the halving loop in
// NumberToBits from ending.
std::string ZeroWhenEmpty(std::string number) { return number.empty() ? "0" : number; }

// Callers need the quotient rounded down, as they take the remainder by multiplying back: 7 by 2
// has to give 3, which leaves the digit 1.
std::string Quotient(const std::string& a, const std::string& b) {
    return ZeroWhenEmpty(DivideStr(a, b, 0));
}

// What the three steps share before they differ.
struct GroupStep {
    int32_t itemCount = 0;
    std::string factorial;
    int32_t bits = 0;
    bool complete = true;
    int32_t rejectStart = 0;
    // The end lies before the start, so the range stays empty unless AnalyzeGroup rejects a
    // statement.
    int32_t rejectEnd = -1;
};

enum class StepKind { Rank, Sort };

// False when there is no group; otherwise the group is in canonical order
// (ranked or sorted as kind asks) and its bits are counted.
bool StartGroupStep(ProcessingState& state, Tlexemma& lexeme, StepKind kind, GroupStep& step) {
    ResetPermutationState(state);
    if (state.GroupCount == 0) return false;
    if (state.GroupFlag == 0) {
        if (kind == StepKind::Rank) RankDeclarations(state);
        else SortDeclarations(state);
        step.itemCount = state.GroupCount;
    } else {
        step.itemCount = AnalyzeGroup(state, lexeme, step.complete, step.rejectStart, step.rejectEnd);
        if (kind == StepKind::Rank) RankStatements(state, step.itemCount);
        else SortStatements(state, step.itemCount);
    }
    step.factorial = FactorialStr(std::to_string(step.itemCount));
    // The capacity is rounded down so that whatever number the bits form is a valid rank. Three
    // items have 6 orders and carry 2 bits, so ranks 4 and 5 are not used when writing.
    step.bits = FloorLog2(step.factorial);
    state.TotalBits += step.bits;
    TraceLine(state, std::to_string(step.bits));
    return true;
}

bool FinishGroupStep(ProcessingState& state, const GroupStep& step) {
    AddGroupEntry(state, "", "", true);
    return !step.complete;
}

// The lexicographic rank of the order in PermCode, as a decimal string.
std::string RankOfOrder(ProcessingState& state, const GroupStep& step) {
    std::string rank = "0";
    std::string factorial = step.factorial;
    for (int32_t k = step.itemCount, i = 0; k >= 1; --k, ++i) {
        const int32_t position = state.PermCode[static_cast<size_t>(i)];
        const std::string below = std::to_string(FreeRankOf(state, position) - 1);
        // At this point factorial is k!, and dividing by k gives the weight (k - 1)!. For PermCode
        // 2, 3, 1 the first item has one free position below it and adds 2, the second adds 1 and
        // the last adds 0, so the rank is 3.
        rank = AddStr(rank, MultiplyStr(Quotient(factorial, std::to_string(k)), below));
        // The mark comes after the count, so that later items no longer see this position as free.
        if (IsPosition(position)) TakenFlag(state, position) = 1;
        factorial = FactorialStr(std::to_string(k - 1));
    }
    return rank;
}

// Fills PermCode with the order whose lexicographic rank is value.
void OrderOfRank(ProcessingState& state, const GroupStep& step, const std::string& value) {
    if (step.itemCount == 0) return;
    std::string rest = value;
    std::string factorial = step.factorial;
    for (int32_t k = step.itemCount, i = 0; k >= 2; --k, ++i) {
        const std::string weight = Quotient(factorial, std::to_string(k));
        // Undoes RankOfOrder. Rank 3 of three items gives q = 1 with weight 2, which picks
        // position 2 and leaves 1; then q = 1 with weight 1 picks the second free position, 3. The
        // item left over gets position 1, so PermCode is 2, 3, 1.
        const std::string q = Quotient(rest, weight);
        rest = SubtractStr(rest, MultiplyStr(q, weight));
        state.PermCode[static_cast<size_t>(i)] = TakeFreePosition(state, StrToInt(q) + 1);
        factorial = FactorialStr(std::to_string(k - 1));
    }
    state.PermCode[static_cast<size_t>(step.itemCount - 1)] = TakeFreePosition(state, 1);
}

std::string MessageNumber(ProcessingState& state, int32_t bits) {
    // One item, or none, has no capacity: no message bits are used and the order stays canonical.
    if (bits <= 0) return "0";
    ReadMessageBits(state, bits);
    const std::string value = BitsToNumber(state.BitBuffer);
    state.BitBuffer.clear();
    return value;
}

void EmitItems(ProcessingState& state, int32_t count) {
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
    // Index 0 lies outside the 1-based bit string, so a NUL there must not end it. Without any NUL
    // the string runs to the end of the buffer.
    const size_t nul = buffer.find('\0', 1);
    return (nul == std::string::npos ? buffer.size() : nul) - 1;
}

void ReportPositionError(const ProcessingState& state) {
    state.Ui.ShowMessage("Error in get function");
}

}  // namespace

int32_t AnalyzeGroup(ProcessingState& state, Tlexemma& lexeme, bool& complete,
                     int32_t& rejectStart, int32_t& rejectEnd) {
    std::vector<int32_t> bounds = HeadRows(state);
    const size_t statements = bounds.size();
    // Makes the last statement end before the group's final row, whose Name holds an end position
    // and must not be compared as a word.
    bounds.push_back(state.GroupCount);
    const size_t accepted = ConflictFreeRun(state, bounds);
    complete = true;
    rejectStart = 0;
    rejectEnd = -1;
    if (accepted < statements) {
        rejectStart = StrToInt(Row(state, bounds[accepted]).Info);
        // If heads start at 10, 25 and 40 and the second one conflicts, the rejected range is 25
        // to 39. The third statement is not in that range, and scanning resumes at 40, so it can
        // be met again.
        rejectEnd = accepted + 1 == statements ? StrToInt(Row(state, state.GroupCount).Name)
                                               : StrToInt(Row(state, bounds[accepted + 1]).Info) - 1;
        lexeme.position = rejectEnd + 1;
        lexeme.text.assign(1, ';');  // as if the scanner had just read it
        complete = false;
    }
    return static_cast<int32_t>(accepted);
}

void SortDeclarations(ProcessingState& state) { SortGroupRows(state); }

void RankDeclarations(ProcessingState& state) {
    const auto count = static_cast<size_t>(state.GroupCount);
    // The copy keeps the source order, which the sort of GroupTable destroys and the ranking below
    // still needs.
    std::copy_n(state.GroupTable.begin(), count, state.SortTable.begin());
    SortGroupRows(state);
    for (size_t j = 0; j < std::min<size_t>(count, kPermutationSize); ++j) {
        const Ttable& source = state.SortTable[j];
        for (size_t k = count; k >= 1; --k) {
            const Ttable& sorted = state.GroupTable[k - 1];
            // Equal names are not enough to recognise a row, so Info must match too. Source order
            // c, a, b yields PermCode 3, 1, 2.
            if (sorted.Name == source.Name && sorted.Info == source.Info) {
                state.PermCode[j] = static_cast<int32_t>(k);
                break;
            }
        }
    }
}

void SortStatements(ProcessingState& state, int32_t count) {
    SortHeadRows(state, FirstHeads(state, count));
}

void RankStatements(ProcessingState& state, int32_t count) {
    const std::vector<int32_t> heads = FirstHeads(state, count);
    std::copy(heads.begin(), heads.end(), state.SourceOrderRows.begin());
    SortHeadRows(state, heads);
    for (size_t j = 0; j < heads.size(); ++j) {
        const auto sorted = std::find(state.SortedRows.begin(), state.SortedRows.begin() + heads.size(),
                                      heads[j]);
        // The iterator distance counts from 0 and positions count from 1. If the head first in the
        // source is second in SortedRows, PermCode[0] becomes 2.
        state.PermCode[j] = static_cast<int32_t>(sorted - state.SortedRows.begin()) + 1;
    }
}

void ResetPermutationState(ProcessingState& state) { ClearPermutationArrays(state); }

bool ApplyGroupOperation(ProcessingState& state, Tlexemma& lexeme, bool defaultResult) {
    switch (state.OpMode) {
        case 1: return DecodeGroup(state, lexeme);
        case 3: return EncodeGroup(state, lexeme);
        case 4: return MeasureGroup(state, lexeme);
        default: return defaultResult;
    }
}

bool MeasureGroup(ProcessingState& state, Tlexemma& lexeme) {
    GroupStep step;
    // Measuring takes the same path as decoding, so declarations end up sorted here too, but no
    // rank is computed and no message bits are read or appended.
    if (!StartGroupStep(state, lexeme, StepKind::Rank, step)) return false;
    return FinishGroupStep(state, step);
}

bool DecodeGroup(ProcessingState& state, Tlexemma& lexeme) {
    GroupStep step;
    if (!StartGroupStep(state, lexeme, StepKind::Rank, step)) return false;
    const std::string rank = RankOfOrder(state, step);
    // Leaves room for index 0, for one digit more than the capacity and for a NUL. The extra digit
    // is needed because a source order can rank beyond the capacity: with four items, rank 20 has
    // five binary digits while bits is 4.
    state.BitBuffer = std::string(static_cast<size_t>(step.bits) + 3, '\0');
    std::fill_n(state.BitBuffer.begin() + 1, step.bits, '0');
    NumberToBits(rank, state.BitBuffer, step.bits);
    AppendResultBits(state, state.BitBuffer, step.bits);
    state.BitBuffer.clear();
    return FinishGroupStep(state, step);
}

bool EncodeGroup(ProcessingState& state, Tlexemma& lexeme) {
    GroupStep step;
    if (!StartGroupStep(state, lexeme, StepKind::Sort, step)) return false;
    // The bits are read before the order is built, and EmitItems then relies on the finished
    // PermCode.
    OrderOfRank(state, step, MessageNumber(state, step.bits));
    EmitItems(state, step.itemCount);
    const bool cut = FinishGroupStep(state, step);
    if (state.GroupFlag != 0) CopySourceRange(state, step.rejectStart, step.rejectEnd);
    return cut;
}

std::string BitsToNumber(const std::string& buffer) {
    const size_t length = LengthBeforeNul(buffer);
    std::string value = "0";
    for (size_t j = 1; j <= length; ++j) {
        // The first character has the highest weight: in "110" the weights are 4, 2 and 1, which
        // gives 6.
        const std::string weight = PowerStr("2", std::to_string(length - j));
        value = AddStr(value, MultiplyStr(std::string(1, buffer[j]), weight));
    }
    return value;
}

void NumberToBits(const std::string& value, std::string& buffer, int32_t width) {
    if (value == "0" || value == "1") {
        // Only this one character is written, so the caller must have filled the positions before
        // it with '0'. DecodeGroup does so.
        PutBit(buffer, width == -1 ? 1 : static_cast<size_t>(std::max(width, 0)), value[0]);
        return;
    }
    std::string digits;  // least significant first
    std::string rest = value;
    do {
        const std::string half = Quotient(rest, "2");
        // The remainder of each halving is the next binary digit, lowest first. From 6 the halves
        // are 3, 1 and 0 and the digits 0, 1, 1, which the last loop writes in reverse as "110".
        digits += SubtractStr(rest, MultiplyStr(half, "2")).front();
        rest = half;
    } while (rest != "0");
    // Ends the number at its true length, which LengthBeforeNul depends on when width is -1.
    // Padding to a larger width overwrites this NUL, so it has to come before the loop.
    PutBit(buffer, digits.size() + 1, '\0');
    if (width != -1 && digits.size() < static_cast<size_t>(std::max(width, 0)))
        digits.resize(static_cast<size_t>(width), '0');
    for (size_t i = 0; i < digits.size(); ++i) PutBit(buffer, i + 1, digits[digits.size() - 1 - i]);
}

int32_t FloorLog2(const std::string& value) {
    std::string buffer(1280, '\0');
    NumberToBits(value, buffer, -1);
    const size_t length = LengthBeforeNul(buffer);
    const size_t first = buffer.find('1', 1);
    const size_t firstOne = first == std::string::npos || first > length ? length + 1 : first;
    // The logarithm is the number of digits after the leading 1: 24 is "11000", so 5 - 1 = 4. For
    // "0" no 1 is found, firstOne falls one past the end and the negative difference is raised to
    // 0.
    return std::max<int32_t>(static_cast<int32_t>(length) - static_cast<int32_t>(firstOne), 0);
}

int32_t TakeFreePosition(ProcessingState& state, int32_t k) {
    int32_t seen = 0;
    for (int32_t p = 1; p <= kPermutationSize; ++p) {
        if (TakenFlag(state, p) != 0) continue;
        // k counts free positions only, from 1. With positions 1 and 2 taken, k = 2 returns 4; if
        // too few are free, the error is shown and 0 comes back.
        if (++seen == k) {
            TakenFlag(state, p) = 1;
            return p;
        }
    }
    ReportPositionError(state);
    return 0;
}

int32_t FreeRankOf(const ProcessingState& state, int32_t p) {
    if (!IsPosition(p)) {
        ReportPositionError(state);
        return 0;
    }
    int32_t free = 0;
    // With position 1 taken, p = 3 has only position 2 free below it and gets rank 2.
    for (int32_t below = 1; below < p; ++below)
        if (state.TakenFlags[static_cast<size_t>(below - 1)] == 0) ++free;
    return free + 1;
}

}  // namespace tessel
