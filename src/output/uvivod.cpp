/*
 * Appends to the files named in the processing state, taking source text from bytes held in
 * memory. LoadSourceBytes has to run before a range is copied, since the copies slice SourceBytes
 * rather than open the source. CopyGroupEntry turns a sorted row into a byte range and hands it to
 * CopySourceRange.
 */
#include "output/uvivod.h"

#include <algorithm>

#include "platform/Errors.h"
#include "platform/FileServices.h"

namespace tessel {

void LoadSourceBytes(ProcessingState& state) { state.SourceBytes = ReadFileBytes(state.SourceFileName); }

void CopySourceRange(ProcessingState& state, int32_t from, int32_t to) {
    const auto size = static_cast<int64_t>(state.SourceBytes.size());
    std::string bytes;
    // An end equal to the size is cut to the last byte, but one beyond it copies nothing: with 10
    // bytes, 4..10 gives bytes 4 to 9 and 4..11 gives none.
    if (to <= size && from <= to) {
        const int64_t first = std::max<int64_t>(from, 0);
        const int64_t last = std::min<int64_t>(to, size - 1);
        if (first <= last)
            bytes = state.SourceBytes.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1));
    }
    AppendFileBytes(state.OutputFileName, bytes);
}

void WriteGroupEntry(ProcessingState& state, int32_t k) {
    const Ttable& entry = state.GroupTable.at(static_cast<size_t>(k - 1));
    AppendFileBytes(state.OutputFileName, entry.Info + " " + entry.Name + ";\r\n");
}

void CopyGroupEntry(ProcessingState& state, int32_t r) {
    const int32_t k = state.SortedRows.at(static_cast<size_t>(r - 1));
    const int32_t from = StrToInt(state.GroupTable.at(static_cast<size_t>(k - 1)).Info);
    int32_t j = k + 1;
    while (j < state.GroupCount && state.GroupTable[static_cast<size_t>(j - 1)].Info != "-1") ++j;
    // If k is the last row, j starts one past the count and is cut back to k, so that row's own
    // Name gives the end.
    j = std::min(j, state.GroupCount);
    const int32_t to = StrToInt(state.GroupTable.at(static_cast<size_t>(j - 1)).Name);
    CopySourceRange(state, from, to);
}

void AppendResultBits(ProcessingState& state, const std::string& buffer, int32_t count) {
    // Position 0 is not written, so a 9-byte buffer yields at most 8 bytes however large count is.
    const size_t available = buffer.size() > 1 ? buffer.size() - 1 : 0;
    const size_t taken = count > 0 ? std::min<size_t>(static_cast<size_t>(count), available) : 0;
    AppendFileBytes(state.MessageFileName, taken > 0 ? buffer.substr(1, taken) : std::string());
}

void TraceLine(ProcessingState& state, const std::string& line) {
    state.TraceList.push_back(line);
    state.Ui.TraceAdded(line);
    PumpMessages(state);
}

void PumpMessages(ProcessingState& state) { state.Ui.PumpMessages(); }

}  // namespace tessel
