#include "output/NaturalLayout.h"

#include <algorithm>
#include <string_view>

#include "output/OutputWriter.h"
#include "parser/Scanner.h"

namespace tessel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Source(const FileState& state, int32_t from, int32_t to) {
    return std::string_view(state.SourceBytes).substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

int32_t SourceSize(const FileState& state) { return static_cast<int32_t>(state.SourceBytes.size()); }

// The length of the line break ("\n" or "\r\n") at p, 0 when none is there.
int32_t LineBreakAt(const FileState& state, int32_t p) {
    const std::string& source = state.SourceBytes;
    if (p < SourceSize(state) && source[static_cast<size_t>(p)] == '\n') return 1;
    if (p + 1 < SourceSize(state) && source.compare(static_cast<size_t>(p), 2, "\r\n") == 0) return 2;
    return 0;
}

bool StartsWithLineBreak(std::string_view text) {
    return text.starts_with('\n') || text.starts_with("\r\n");
}

// Where the blanks in front of p on its line begin; -1 when other bytes
// stand in front of them on that line.
int32_t LineStartBefore(const FileState& state, int32_t p) {
    while (p > 0 && IsBlank(state.SourceBytes[static_cast<size_t>(p - 1)])) --p;
    return p == 0 || state.SourceBytes[static_cast<size_t>(p - 1)] == '\n' ? p : -1;
}

// Past the comment that begins at p and ends on its line; p when there is
// none. Only what the masking took for a comment counts, and a line comment
// that a backslash carries on to the next line does not end on its line.
int32_t PastCommentOnLine(const FileState& state, int32_t p) {
    const std::string& source = state.SourceBytes;
    const auto at = static_cast<size_t>(p);
    if (p + 1 >= SourceSize(state) || source[at] != '/' || state.SourceText[at] != ' ') return p;
    if (source[at + 1] == '*') {
        const size_t close = source.find("*/", at + 2);
        if (close == std::string::npos || source.find('\n', at + 2) < close) return p;
        return static_cast<int32_t>(close + 2);
    }
    if (source[at + 1] != '/') return p;
    const size_t lineEnd = std::min(source.find_first_of("\r\n", at + 2), source.size());
    return source[lineEnd - 1] == '\\' ? p : static_cast<int32_t>(lineEnd);
}

// Where the line break after p begins, past blanks and comments; -1 when
// other code follows on the line.
int32_t LineBreakAfter(const FileState& state, int32_t p) {
    for (int32_t past = p;; p = past) {
        while (p < SourceSize(state) && IsBlank(state.SourceBytes[static_cast<size_t>(p)])) ++p;
        past = PastCommentOnLine(state, p);
        if (past == p) break;
    }
    return LineBreakAt(state, p) > 0 ? p : -1;
}

// One declarator of the group, with the declaration it came from.
struct Entry {
    const DeclarationLine* line = nullptr;
    size_t declarator = 0;

    const std::string& name() const { return line->declarators[declarator]; }
};

// The group's declarators in canonical order, sorted as the coder sorts its
// rows; empty unless the notes stand for exactly those rows, every
// declaration on lines of its own.
std::vector<Entry> CanonicalEntries(const FileState& state, int32_t count) {
    std::vector<Entry> entries;
    for (const DeclarationLine& line : state.GroupLines) {
        if (!line.alone) return {};
        for (size_t d = 0; d < line.declarators.size(); ++d) entries.push_back({&line, d});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.name() < b.name(); });
    if (entries.size() != static_cast<size_t>(count)) return {};
    for (size_t r = 0; r < entries.size(); ++r)
        if (state.GroupTable[r] != Ttable{entries[r].name(), entries[r].line->type}) return {};
    return entries;
}

// What the copy holds from the first line's start on: the group's lines and
// the lines between them, without the declarations.
std::string CopiedLines(const FileState& state) {
    const std::vector<DeclarationLine>& lines = state.GroupLines;
    std::string bytes;
    for (size_t j = 0; j < lines.size(); ++j) {
        bytes += Source(state, lines[j].lineStart, lines[j].start);
        bytes += Source(state, lines[j].end, lines[j].lineEnd);
        if (j + 1 < lines.size()) bytes += Source(state, lines[j].lineEnd, lines[j + 1].lineStart);
    }
    return bytes;
}

// A declaration of one declarator keeps its text; the others are written
// one declarator at a time. The bytes after a declaration on its line (a
// comment) go with its first declarator.
std::string EntryLine(const FileState& state, const Entry& entry, std::string_view indent,
                      std::string_view lineBreak) {
    const DeclarationLine& line = *entry.line;
    std::string text(indent);
    if (line.declarators.size() == 1) text += Source(state, line.start, line.end);
    else text += DeclarationText(Ttable{entry.name(), line.type});
    if (entry.declarator == 0) text += Source(state, line.end, line.breakStart);
    return text.append(lineBreak);
}

std::string RewrittenLines(const FileState& state, const std::vector<Entry>& entries) {
    const std::vector<DeclarationLine>& lines = state.GroupLines;
    const DeclarationLine& first = lines.front();
    const std::string_view indent = Source(state, first.lineStart, first.start);
    const std::string_view lineBreak = Source(state, first.breakStart, first.lineEnd);
    std::string bytes;
    size_t next = 0;
    for (size_t j = 0; j < lines.size(); ++j) {
        if (j > 0) bytes += Source(state, lines[j - 1].lineEnd, lines[j].lineStart);
        for (size_t d = 0; d < lines[j].declarators.size(); ++d, ++next) {
            const auto canonical = static_cast<size_t>(state.PermCode[next] - 1);
            bytes += EntryLine(state, entries[canonical], indent, lineBreak);
        }
    }
    return bytes;
}

// The bytes in front of a statement and the statement itself.
struct Statement {
    std::string_view front;
    std::string_view text;
    int32_t from = 0;
};

Statement StatementOf(const FileState& state, int32_t r) {
    const StatementRange range = StatementAt(state, r);
    const int32_t textStart = SkipSpaces(state.SourceText, range.from);  // comments are masked: fronts
    return {Source(state, range.from, textStart), Source(state, textStart, range.to + 1), range.from};
}

// The line break and blanks in front of p in the source, when the copy ends
// with exactly them; empty otherwise.
std::string_view FrontInCopy(const FileState& state, int32_t p) {
    int32_t q = LineStartBefore(state, p);
    if (q <= 0) return {};
    q -= q >= 2 && state.SourceBytes[static_cast<size_t>(q - 2)] == '\r' ? 2 : 1;
    const std::string_view front = Source(state, q, p);
    return std::string_view(state.Output).ends_with(front) ? front : std::string_view();
}

}  // namespace

void NoteDeclarationLine(FileState& state, int32_t start, int32_t end, const std::string& type,
                         const std::vector<std::string>& declarators) {
    if (state.OutputLayout != Layout::Natural || !state.KeepOutput) return;
    DeclarationLine line;
    line.start = start;
    line.end = end;
    line.lineStart = LineStartBefore(state, start);
    line.breakStart = LineBreakAfter(state, end);
    line.alone = line.lineStart >= 0 && line.breakStart >= 0;
    if (line.alone) line.lineEnd = line.breakStart + LineBreakAt(state, line.breakStart);
    line.outputAt = state.Output.size();
    line.type = type;
    line.declarators = declarators;
    state.GroupLines.push_back(std::move(line));
}

// The copied bytes from the first line's start are checked against what the
// notes say they are before they are replaced, so that nothing else is lost.
bool WriteNaturalDeclarations(FileState& state, int32_t count) {
    const std::vector<Entry> entries = CanonicalEntries(state, count);
    if (entries.empty()) return false;
    const DeclarationLine& first = state.GroupLines.front();
    const auto indentSize = static_cast<size_t>(first.start - first.lineStart);
    if (first.outputAt < indentSize) return false;
    const size_t from = first.outputAt - indentSize;
    const std::string copied = CopiedLines(state);
    if (state.Output.compare(from, copied.size(), copied) != 0) return false;
    state.Output.replace(from, copied.size(), RewrittenLines(state, entries));
    return true;
}

void CopyNaturalStatements(FileState& state, int32_t count) {
    std::vector<Statement> statements;  // by canonical position
    for (int32_t r = 1; r <= count; ++r) statements.push_back(StatementOf(state, r));
    if (statements.empty()) return;
    std::vector<size_t> inSource(statements.size());
    for (size_t i = 0; i < inSource.size(); ++i) inSource[i] = i;
    std::sort(inSource.begin(), inSource.end(),
              [&](size_t a, size_t b) { return statements[a].from < statements[b].from; });

    // The first statement of a body finds its front in the copy already.
    Statement& head = statements[inSource.front()];
    const std::string_view borrowed = head.front.empty() ? FrontInCopy(state, head.from) : std::string_view();
    const bool linesMove =
        StartsWithLineBreak(head.front.empty() ? borrowed : head.front) &&
        std::all_of(inSource.begin() + 1, inSource.end(),
                    [&](size_t i) { return StartsWithLineBreak(statements[i].front); });
    if (linesMove && !borrowed.empty()) {
        state.Output.resize(state.Output.size() - borrowed.size());
        head.front = borrowed;
    }
    for (size_t i = 0; i < statements.size(); ++i) {
        const Statement& statement = statements[static_cast<size_t>(state.PermCode[i] - 1)];
        state.Output += linesMove ? statement.front : statements[inSource[i]].front;
        state.Output += statement.text;
    }
}

}  // namespace tessel
