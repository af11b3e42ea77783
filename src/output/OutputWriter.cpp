/*
 * Appends to the per-file state: source bytes and rewritten declarations go to Output, bits to
 * ResultBits, lines to TraceList. A statement is copied by resolving its canonical position to a
 * byte range through SortedRows and GroupTable, then clipping that range to the source.
 */
#include "output/OutputWriter.h"

#include <algorithm>
#include <string_view>

#include "platform/Errors.h"

namespace tessel {

using namespace std::string_view_literals;

void CopySourceRange(FileState& state, int32_t from, int32_t to) {
    const auto size = static_cast<int64_t>(state.SourceBytes.size());
    if (!state.KeepOutput || to > size || from > to) return;
    const int64_t first = std::max<int64_t>(from, 0);
    // A range ending exactly at the size passes the check above and loses its last position: with
    // 10 bytes, 8..10 copies bytes 8 and 9.
    const int64_t last = std::min<int64_t>(to, size - 1);
    if (first > last) return;
    state.Output.append(std::string_view(state.SourceBytes)
                            .substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1)));
}

std::string DeclarationText(const Ttable& entry) { return entry.Info + " " + entry.Name + ";"; }

void WriteGroupEntry(FileState& state, int32_t k) {
    const Ttable& entry = state.GroupTable.at(static_cast<size_t>(k - 1));
    if (state.KeepOutput) state.Output.append(DeclarationText(entry)).append("\r\n");
}

StatementRange StatementAt(const FileState& state, int32_t r) {
    const int32_t k = state.SortedRows.at(static_cast<size_t>(r - 1));
    const int32_t from = StrToInt(state.GroupTable.at(static_cast<size_t>(k - 1)).Info);
    // The end offset is in the Name of the next row whose Info is "-1", or of the last row if none
    // comes sooner.
    int32_t j = k + 1;
    while (j < state.GroupCount && state.GroupTable[static_cast<size_t>(j - 1)].Info != "-1"sv) ++j;
    // When k is already the last row, j starts one past the table and is pulled back to k.
    j = std::min(j, state.GroupCount);
    return {from, StrToInt(state.GroupTable.at(static_cast<size_t>(j - 1)).Name)};
}

void CopyGroupEntry(FileState& state, int32_t r) {
    const StatementRange range = StatementAt(state, r);
    CopySourceRange(state, range.from, range.to);
}

void AppendResultBits(FileState& state, const std::string& buffer, int32_t count) {
    // Position 0 is never copied, so a 5-byte buffer yields at most 4 bits, even for count 8.
    const size_t available = buffer.size() > 1 ? buffer.size() - 1 : 0;
    const size_t taken = count > 0 ? std::min<size_t>(static_cast<size_t>(count), available) : 0;
    if (taken > 0) state.ResultBits.append(buffer, 1, taken);
}

void AddTraceLine(FileState& state, const std::string& line) {
    if (state.KeepTrace) state.TraceList.push_back(line);
    if (state.TraceObserver) state.TraceObserver(state, line);
}

}  // namespace tessel
