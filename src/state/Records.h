#pragma once
// Shared records of the parsers: the lexeme cursor and the table entry.
#include <cstdint>
#include <string>
#include <string_view>

namespace tessel {

// One lexeme: position is the first byte not yet read (just past the lexeme),
// text the lexeme read last, or empty. A plain value: copy to look ahead,
// assign back to commit or undo. The text views the scanned text (or a
// literal), which outlives every lexeme read from it.
struct Tlexemma {
    int32_t position = 0;
    std::string_view text;

    bool operator==(const Tlexemma&) const = default;
};

// Element of GroupTable, ScopeTable and SortTable.
struct Ttable {
    std::string Name;
    std::string Info;

    bool operator==(const Ttable&) const = default;
};

}  // namespace tessel
