/*
 * Finds how many leading statements of a collected group can change places freely, and puts a
 * group's items in canonical order by name. Declarations are one row each, so they are sorted
 * inside GroupTable itself; a statement spans several rows, so only the numbers of its head row
 * are sorted, into SortedRows. The ranking variants also fill PermCode with the 1-based canonical
 * place of each item, in source order. AnalyzeGroup goes first for statements, because its result
 * is the count the sorting and ranking functions take.
 */
#include "engine/GroupAnalysis.h"

#include <algorithm>
#include <string>
#include <vector>
#include <string_view>

#include "platform/Errors.h"

namespace tessel {

using namespace std::string_view_literals;

namespace {

// Row numbers start at 1 and GroupTable is indexed from 0. Row 0 must not be asked for, since the
// subtraction would turn it into a huge index.
const Ttable& Row(const FileState& state, int32_t row) {
    return state.GroupTable[static_cast<size_t>(row - 1)];
}

// Heads carry their start position in Info; word rows "0", closing rows "-1".
// Info > "0" as text, spelt out, since it is asked of every row.
bool IsHead(const Ttable& entry) {
    const std::string& info = entry.Info;
    // "12" passes on its first character; "-1" fails because '-' sorts before '0', and "0" alone
    // fails on its length.
    return !info.empty() && (info[0] > '0' || (info[0] == '0' && info.size() > 1));
}

std::vector<int32_t> HeadRows(const FileState& state) {
    std::vector<int32_t> heads;
    for (int32_t row = 1; row <= state.GroupCount; ++row)
        if (IsHead(Row(state, row))) heads.push_back(row);
    return heads;
}

// Statement k (0-based) occupies rows bounds[k] .. bounds[k + 1] - 1.
std::vector<std::string_view> StatementNames(const FileState& state,
                                             const std::vector<int32_t>& bounds, size_t k) {
    std::vector<std::string_view> names;
    for (int32_t row = bounds[k]; row < bounds[k + 1]; ++row)
        if (Row(state, row).Info != "-1"sv) names.push_back(Row(state, row).Name);
    return names;
}

bool ShareAName(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
    for (const auto& name : a)
        if (std::find(b.begin(), b.end(), name) != b.end()) return true;
    return false;
}

// The longest run from the start in which no two statements share a name.
size_t ConflictFreeRun(const FileState& state, const std::vector<int32_t>& bounds) {
    const size_t count = bounds.size() - 1;
    std::vector<std::vector<std::string_view>> names;
    for (size_t k = 0; k < count; ++k) {
        names.push_back(StatementNames(state, bounds, k));
        // A statement is held against all earlier ones, not just its neighbour, because a
        // reordering can bring any two of them past each other.
        for (size_t earlier = 0; earlier < k; ++earlier)
            if (ShareAName(names[earlier], names[k])) return k;
    }
    return count;
}

// Canonical order: by Name as unsigned bytes; equal names keep their order.
bool NameBefore(const Ttable& a, const Ttable& b) { return a.Name < b.Name; }

void SortGroupRows(FileState& state) {
    std::stable_sort(state.GroupTable.begin(), state.GroupTable.begin() + state.GroupCount,
                     NameBefore);
}

// The head rows of the first count statements, in source order.
std::vector<int32_t> FirstHeads(const FileState& state, int32_t count) {
    std::vector<int32_t> heads = HeadRows(state);
    const size_t limit = static_cast<size_t>(std::clamp(count, 0, kPermutationSize));
    if (heads.size() > limit) heads.resize(limit);
    return heads;
}

void SortHeadRows(FileState& state, const std::vector<int32_t>& heads) {
    std::vector<int32_t> sorted = heads;
    std::stable_sort(sorted.begin(), sorted.end(), [&state](int32_t a, int32_t b) {
        return NameBefore(Row(state, a), Row(state, b));
    });
    std::copy(sorted.begin(), sorted.end(), state.SortedRows.begin());
}

}  // namespace

int32_t AnalyzeGroup(FileState& state, Tlexemma& lexeme, bool& complete,
                     int32_t& rejectStart, int32_t& rejectEnd) {
    std::vector<int32_t> bounds = HeadRows(state);
    const size_t statements = bounds.size();
    // The end bound is the last row itself, not one past it, so that row belongs to no statement.
    // With heads at rows 1, 4 and 6 and GroupCount 9, the last statement covers rows 6 to 8.
    bounds.push_back(state.GroupCount);
    const size_t accepted = ConflictFreeRun(state, bounds);
    complete = true;
    rejectStart = 0;
    rejectEnd = -1;
    if (accepted < statements) {
        rejectStart = StrToInt(Row(state, bounds[accepted]).Info);
        // The rejected statement ends just before the next head's start position. The last
        // statement has no next head, so its end is read from the Name of the group's final row.
        rejectEnd = accepted + 1 == statements ? StrToInt(Row(state, state.GroupCount).Name)
                                               : StrToInt(Row(state, bounds[accepted + 1]).Info) - 1;
        lexeme.position = rejectEnd + 1;
        lexeme.text = ";";  // as if the scanner had just read it
        complete = false;
    }
    return static_cast<int32_t>(accepted);
}

void SortDeclarations(FileState& state) { SortGroupRows(state); }

void RankDeclarations(FileState& state) {
    const auto count = static_cast<size_t>(state.GroupCount);
    std::copy_n(state.GroupTable.begin(), count, state.SortTable.begin());
    SortGroupRows(state);
    for (size_t j = 0; j < std::min<size_t>(count, kPermutationSize); ++j) {
        const Ttable& source = state.SortTable[j];
        // Name and Info are compared together, so rows with equal names are told apart by Info.
        // Source order b, a, c sorts to a, b, c and gives PermCode 2, 1, 3.
        for (size_t k = count; k >= 1; --k) {
            const Ttable& sorted = state.GroupTable[k - 1];
            if (sorted.Name == source.Name && sorted.Info == source.Info) {
                state.PermCode[j] = static_cast<int32_t>(k);
                break;
            }
        }
    }
}

void SortStatements(FileState& state, int32_t count) {
    SortHeadRows(state, FirstHeads(state, count));
}

void RankStatements(FileState& state, int32_t count) {
    const std::vector<int32_t> heads = FirstHeads(state, count);
    std::copy(heads.begin(), heads.end(), state.SourceOrderRows.begin());
    SortHeadRows(state, heads);
    for (size_t j = 0; j < heads.size(); ++j) {
        // Head row numbers are distinct, so the search finds exactly one place. Heads 1, 4, 6
        // named c, a, b sort to 4, 6, 1, which gives PermCode 3, 1, 2.
        const auto sorted = std::find(state.SortedRows.begin(), state.SortedRows.begin() + heads.size(),
                                      heads[j]);
        state.PermCode[j] = static_cast<int32_t>(sorted - state.SortedRows.begin()) + 1;
    }
}

void ResetPermutationState(FileState& state) { ClearPermutationArrays(state); }

}  // namespace tessel
