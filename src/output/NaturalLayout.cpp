#include "output/NaturalLayout.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "output/OutputWriter.h"
#include "parser/Scanner.h"

namespace tessel {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Source(const FileState& state, int32_t from, int32_t to) {
    return std::string_view(state.SourceBytes).substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

size_t LineBreaks(std::string_view text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

std::string_view LineBreakOf(std::string_view text) {
    return text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
}

// The kind of line break that ends the line of p.
std::string_view LineBreakAfter(const FileState& state, int32_t p) {
    const size_t at = state.SourceBytes.find('\n', static_cast<size_t>(p));
    return at != std::string::npos && at > 0 && state.SourceBytes[at - 1] == '\r' ? "\r\n" : "\n";
}

// A piece of text that moves must not carry a line break to another line:
// a run of blanks that holds one becomes a single blank.
std::string Flattened(std::string_view text) {
    std::string flat;
    for (size_t i = 0; i < text.size();) {
        size_t past = i;
        while (past < text.size() && IsSpace(text[past])) ++past;
        if (past == i) {
            flat += text[i++];
            continue;
        }
        const std::string_view blanks = text.substr(i, past - i);
        flat += LineBreaks(blanks) > 0 ? std::string_view(" ") : blanks;
        i = past;
    }
    return flat;
}

// Appends word, with a blank in front when the two would run together.
void AppendJoined(std::string& text, std::string_view word) {
    if (!text.empty() && !word.empty() && IsWordChar(static_cast<unsigned char>(text.back())) &&
        IsWordChar(static_cast<unsigned char>(word.front())))
        text += ' ';
    text += word;
}

// One declaration as written: where each declarator stands in its text.
// The text is the declaration's own bytes, or, when they do not match its
// parse blank for blank, the parse rebuilt.
struct Spelling {
    std::string text;
    std::vector<size_t> begins;
    std::vector<size_t> ends;
    bool inSource = false;

    std::string_view Slice(size_t from, size_t to) const { return std::string_view(text).substr(from, to - from); }
    std::string_view Type() const { return Slice(0, begins.front()); }  // with the blanks after it
    std::string_view Declarator(size_t d) const { return Slice(begins[d], ends[d]); }
    std::string_view Separator(size_t d) const { return Slice(ends[d], begins[d + 1]); }  // the comma and its blanks
    std::string_view Suffix() const { return Slice(ends.back(), text.size()); }           // through the ";"
};

// The parse's reading of the declaration: its type, a blank, its
// declarators joined by commas, a ";".
Spelling Parsed(const DeclarationLine& note, std::string_view separator) {
    Spelling spelling;
    spelling.text = note.type.substr(0, note.type.find_last_not_of(' ') + 1);
    for (size_t d = 0; d < note.declarators.size(); ++d) {
        spelling.text += d == 0 ? std::string_view(" ") : separator;
        spelling.begins.push_back(spelling.text.size());
        spelling.text += note.declarators[d];
        spelling.ends.push_back(spelling.text.size());
    }
    spelling.text += ';';
    return spelling;
}

// The declarators found in the source bytes by matching them with the parse
// byte for byte, blanks aside; none when they differ otherwise.
std::optional<Spelling> SpellingInSource(const FileState& state, const DeclarationLine& note) {
    const Spelling parsed = Parsed(note, ",");
    const std::string_view source = Source(state, note.start, note.end);
    std::vector<size_t> at(parsed.text.size(), 0);  // where each byte of the parse stands in the source
    size_t s = 0;
    for (size_t p = 0; p < parsed.text.size(); ++p) {
        if (IsSpace(parsed.text[p])) continue;
        while (s < source.size() && IsSpace(source[s])) ++s;
        if (s == source.size() || source[s] != parsed.text[p]) return std::nullopt;
        at[p] = s++;
    }
    if (source.find_first_not_of(" \t\r\n\f\v", s) != std::string_view::npos) return std::nullopt;
    Spelling spelling{std::string(source), {}, {}, true};
    for (size_t d = 0; d < note.declarators.size(); ++d) {
        const std::string_view name = parsed.Declarator(d);
        const size_t first = name.find_first_not_of(" \t\r\n\f\v");
        if (first == std::string_view::npos) return std::nullopt;
        const size_t last = name.find_last_not_of(" \t\r\n\f\v");
        spelling.begins.push_back(at[parsed.begins[d] + first]);
        spelling.ends.push_back(at[parsed.begins[d] + last] + 1);
    }
    return spelling;
}

Spelling SpellingOf(const FileState& state, const DeclarationLine& note) {
    std::optional<Spelling> inSource = SpellingInSource(state, note);
    return inSource ? std::move(*inSource) : Parsed(note, ", ");
}

// The declarators first..last (excluded) of one noted declaration: all of
// them, or the part a full group took.
struct Piece {
    const DeclarationLine* note = nullptr;
    Spelling spelling;
    size_t first = 0;
    size_t last = 0;

    size_t Count() const { return note->declarators.size(); }
    // Where declarator d begins in the source; a rebuilt declaration is cut
    // as a whole.
    int32_t SourceAt(size_t d) const {
        return spelling.inSource ? note->start + static_cast<int32_t>(spelling.begins[d]) : note->end;
    }
    int32_t Begin() const { return first == 0 ? note->start : SourceAt(first); }
    int32_t End() const { return last == Count() ? note->end : SourceAt(last); }
};

// The group's pieces in source order; empty unless the notes hold exactly
// count declarators.
std::vector<Piece> PiecesOf(const FileState& state, int32_t count) {
    std::vector<Piece> pieces;
    auto wanted = static_cast<size_t>(count);
    for (const DeclarationLine& note : state.GroupLines) {
        if (wanted == 0 || note.first >= note.declarators.size()) return {};
        const size_t taken = std::min(note.declarators.size() - note.first, wanted);
        wanted -= taken;
        pieces.push_back({&note, SpellingOf(state, note), note.first, note.first + taken});
    }
    if (wanted != 0) return {};
    return pieces;
}

// One declarator of the group, with the piece it came from.
struct Entry {
    const Piece* piece = nullptr;
    size_t declarator = 0;

    const std::string& Name() const { return piece->note->declarators[declarator]; }
};

std::vector<Entry> EntriesInSourceOrder(const std::vector<Piece>& pieces) {
    std::vector<Entry> entries;
    for (const Piece& piece : pieces)
        for (size_t d = piece.first; d < piece.last; ++d) entries.push_back({&piece, d});
    return entries;
}

// The entries sorted as the coder sorts its rows; empty unless they are
// exactly those rows.
std::vector<Entry> CanonicalEntries(const FileState& state, std::vector<Entry> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.Name() < b.Name(); });
    for (size_t r = 0; r < entries.size(); ++r)
        if (state.GroupTable[r] != Ttable{entries[r].Name(), entries[r].piece->note->type}) return {};
    return entries;
}

// Where a declaration is cut in two after declarator d: a ";" in place of
// the comma, and the line break that followed it, or one blank, as between
// two declarations on a line.
std::string CutAfter(const Spelling& spelling, size_t d) {
    const std::string_view separator = spelling.Separator(d);
    const std::string_view blanks = separator.substr(std::min(separator.find(',') + 1, separator.size()));
    return ";" + std::string(LineBreaks(blanks) > 0 ? blanks : std::string_view(" "));
}

// Whether declarations of this type may be joined into one: not where each
// declarator deduces a type of its own.
bool Joinable(const std::string& type) {
    for (const std::string_view word : {"auto", "__auto_type", "decltype"}) {
        for (size_t at = type.find(word); at != std::string::npos; at = type.find(word, at + 1)) {
            const size_t past = at + word.size();
            const bool startsWord = at == 0 || !IsWordChar(static_cast<unsigned char>(type[at - 1]));
            const bool endsWord = past == type.size() || !IsWordChar(static_cast<unsigned char>(type[past]));
            if (startsWord && endsWord) return false;
        }
    }
    return true;
}

// The type as its words: the parse keeps a blank after a type that a "*"
// follows.
std::string TypeWords(std::string_view type) {
    std::string words;
    for (const char c : type) {
        if (!IsSpace(c)) words += c;
        else if (!words.empty() && words.back() != ' ') words += ' ';
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

bool JoinsWith(const Entry& before, const Entry& entry) {
    const std::string& type = entry.piece->note->type;
    return before.piece == entry.piece || (TypeWords(before.piece->note->type) == TypeWords(type) && Joinable(type));
}

// Entries side by side of one type: they are written as one declaration, in
// the spelling of the declaration its first entry came from.
struct Run {
    const Piece* origin = nullptr;
    std::vector<const Entry*> entries;
};

std::vector<Run> RunsOf(const std::vector<const Entry*>& entries) {
    std::vector<Run> runs;
    for (const Entry* entry : entries) {
        if (runs.empty() || !JoinsWith(*runs.back().entries.back(), *entry)) runs.push_back({entry->piece, {}});
        runs.back().entries.push_back(entry);
    }
    return runs;
}

// The separator a declaration writes after its k-th declarator from the
// piece's first on, on one line: its own, or its last one past its end.
std::string FlatSeparator(const Piece& piece, size_t k) {
    if (piece.Count() < 2) return ", ";
    return Flattened(piece.spelling.Separator(std::min(piece.first + k, piece.Count() - 2)));
}

// Where a pointer declarator stands: alone in its declaration, first of
// several, or after a comma. Formatters space the stars of each by a rule
// of its own (`char* p;` but `char *p, *q;`).
enum class Position { Alone, First, Later };

Position PositionOf(size_t k, size_t count) {
    return k > 0 ? Position::Later : count == 1 ? Position::Alone : Position::First;
}

// The length of the stars and ampersands that begin a declarator, blanks
// between them included.
size_t StarsLength(std::string_view declarator) {
    size_t length = 0;
    for (size_t i = 0; i < declarator.size() && (declarator[i] == '*' || declarator[i] == '&' || IsSpace(declarator[i])); ++i)
        if (!IsSpace(declarator[i])) length = i + 1;
    return length;
}

// How the group's own declarations space a pointer declarator at each
// position: a blank before its stars, a blank after them.
struct StarSpacing {
    std::optional<std::pair<bool, bool>> at[3];

    const std::optional<std::pair<bool, bool>>& Of(Position position) const { return at[static_cast<size_t>(position)]; }
};

StarSpacing StarSpacingOf(const std::vector<Piece>& pieces) {
    StarSpacing spacing;
    for (const Piece& piece : pieces) {
        if (!piece.spelling.inSource) continue;
        for (size_t d = 0; d < piece.Count(); ++d) {
            const std::string_view declarator = piece.spelling.Declarator(d);
            const size_t stars = StarsLength(declarator);
            if (stars == 0 || stars == declarator.size()) continue;
            const std::string_view type = piece.spelling.Type();
            const bool before = d > 0 || (!type.empty() && IsSpace(type.back()));
            auto& seen = spacing.at[static_cast<size_t>(PositionOf(d, piece.Count()))];
            if (!seen) seen = std::make_pair(before, IsSpace(declarator[stars]));
        }
    }
    return spacing;
}

// A run written into the piece place from its declarator first on: what
// stands where it came from keeps its bytes, what moves keeps its spelling
// on one line, and a pointer declarator that changes position takes the
// spacing the group gives that position. separator(k) goes between the
// run's entries k and k + 1.
template <typename SeparatorOf>
std::string RunText(const Piece* place, size_t first, const Run& run, const StarSpacing& spacing,
                    SeparatorOf separator) {
    const Spelling& origin = run.origin->spelling;
    std::string text(first == 0 && run.origin == place ? origin.Type() : Flattened(origin.Type()));
    for (size_t k = 0; k < run.entries.size(); ++k) {
        const Entry& entry = *run.entries[k];
        if (k > 0) text += separator(k - 1);
        const std::string_view declarator = entry.piece->spelling.Declarator(entry.declarator);
        const bool inPlace = entry.piece == place && entry.declarator == first + k;
        std::string written = inPlace ? std::string(declarator) : Flattened(declarator);
        const Position position = PositionOf(k, run.entries.size());
        const size_t stars = StarsLength(written);
        if (stars > 0 && stars < written.size() && spacing.Of(position) &&
            position != PositionOf(entry.declarator, entry.piece->Count())) {
            const auto [before, after] = *spacing.Of(position);
            const size_t rest = written.find_first_not_of(" \t\r\n\f\v", stars);
            written = written.substr(0, stars) + (after ? " " : "") + written.substr(rest);
            if (k == 0) text = text.substr(0, text.find_last_not_of(" \t") + 1) + (before ? " " : "");
        }
        AppendJoined(text, written);
    }
    return text;
}

std::string PlaceEnd(const Piece& place) {
    const Spelling& own = place.spelling;
    return place.last == place.Count() ? std::string(own.Suffix()) : CutAfter(own, place.last - 1);
}

// Every run, one after another on the line of the last place, as the
// classic layout gathers a group where it closes.
std::string GatheredText(const Piece& last, const std::vector<Run>& runs, const StarSpacing& spacing) {
    std::string text;
    for (const Run& run : runs) {
        if (!text.empty()) text += "; ";
        text += RunText(nullptr, 0, run, spacing, [&](size_t k) { return FlatSeparator(*run.origin, k); });
    }
    return text + PlaceEnd(last);
}

bool SpansLines(const FileState& state, const Piece& piece) {
    return LineBreaks(Source(state, piece.Begin(), piece.End())) > 0;
}

// How the entries in order are dealt out to the places: how many each
// takes. A place over several lines takes as many as it had, so that each
// of its lines keeps a declarator; one on a line takes one or more. Of the
// deals, the one that writes the fewest declarations beside another on a
// line, and then the one that leaves the most places their count.
std::vector<size_t> DealtCounts(const FileState& state, const std::vector<Piece>& pieces,
                                const std::vector<const Entry*>& order) {
    struct Cost {
        size_t sharedLines = 0;
        size_t countsChanged = 0;
        auto operator<=>(const Cost&) const = default;
    };
    const size_t n = order.size();
    std::vector<size_t> breaksBefore(n + 1, 0);  // [i + 1]: the declarations that begin after entry 0, up to entry i
    for (size_t i = 1; i < n; ++i) breaksBefore[i + 1] = breaksBefore[i] + !JoinsWith(*order[i - 1], *order[i]);
    const auto breaksInside = [&](size_t from, size_t to) { return breaksBefore[to] - breaksBefore[from + 1]; };
    // best[j][i]: the places from j on take the entries from i on.
    std::vector<std::vector<std::optional<Cost>>> best(pieces.size() + 1, std::vector<std::optional<Cost>>(n + 1));
    std::vector<std::vector<size_t>> taken(pieces.size(), std::vector<size_t>(n + 1, 0));
    best[pieces.size()][n] = Cost{};
    for (size_t j = pieces.size(); j-- > 0;) {
        const size_t count = pieces[j].last - pieces[j].first;
        const bool fixed = SpansLines(state, pieces[j]);
        for (size_t i = 0; i < n; ++i)
            for (size_t take = fixed ? count : 1; i + take <= n && (!fixed || take == count); ++take) {
                const std::optional<Cost>& rest = best[j + 1][i + take];
                if (!rest) continue;
                const Cost cost{rest->sharedLines + breaksInside(i, i + take), rest->countsChanged + (take != count)};
                if (!best[j][i] || cost < *best[j][i]) {
                    best[j][i] = cost;
                    taken[j][i] = take;
                }
            }
    }
    std::vector<size_t> counts;
    for (size_t j = 0, i = 0; j < pieces.size(); i += counts.back(), ++j) counts.push_back(taken[j][i]);
    return counts;
}

// The place's own separators go between the declarators it had, so its line
// breaks stay; past them, the flat ones of the run's declaration. A run that
// ends inside the place ends its declaration there, and the next begins
// after it.
std::string PlaceText(const Piece& place, const std::vector<const Entry*>& placed, const StarSpacing& spacing) {
    const Spelling& own = place.spelling;
    const auto ownSeparator = [&](size_t slot) { return slot + 1 < place.last; };
    std::string text;
    size_t first = place.first;
    for (const Run& run : RunsOf(placed)) {
        if (first > place.first) text += ownSeparator(first - 1) ? CutAfter(own, first - 1) : std::string("; ");
        text += RunText(&place, first, run, spacing, [&](size_t k) {
            return ownSeparator(first + k) ? std::string(own.Separator(first + k)) : FlatSeparator(*run.origin, k);
        });
        first += run.entries.size();
    }
    return text + PlaceEnd(place);
}

// The line breaks a flattened piece lost go after it, so that no later
// line changes its number.
void KeepLineCount(std::string& text, std::string_view source) {
    const std::string_view lineBreak = LineBreakOf(source);
    for (size_t lost = LineBreaks(source) - std::min(LineBreaks(source), LineBreaks(text)); lost > 0; --lost)
        text += lineBreak;
}

bool IsOrder(const FileState& state, size_t count) {
    return std::all_of(state.PermCode.begin(), state.PermCode.begin() + static_cast<std::ptrdiff_t>(count),
                       [&](int32_t p) { return p >= 1 && static_cast<size_t>(p) <= count; });
}

// The bytes between one piece and the next, which the copy holds already.
std::string Gaps(const FileState& state, const std::vector<Piece>& pieces) {
    std::string gaps;
    for (size_t j = 1; j < pieces.size(); ++j) gaps += Source(state, pieces[j - 1].End(), pieces[j].Begin());
    return gaps;
}

// Whether text holds nothing but blanks and comments.
bool OnlyBlanksAndComments(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (IsSpace(text[i])) {
            ++i;
        } else if (text.substr(i, 2) == "/*") {
            const size_t close = text.find("*/", i + 2);
            if (close == std::string_view::npos) return false;
            i = close + 2;
        } else if (text.substr(i, 2) == "//") {
            i = text.find('\n', i);
            if (i == std::string_view::npos) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Only blanks and comments stand between the pieces. Anything else (a
// brace, a stray sign) would see declarations of another scope come up
// beside it, or be read otherwise beside another declaration; the items of
// such a group are gathered after it.
bool OnlyBlanksBetween(const FileState& state, const std::vector<Piece>& pieces) {
    for (size_t j = 1; j < pieces.size(); ++j)
        if (!OnlyBlanksAndComments(Source(state, pieces[j - 1].End(), pieces[j].Begin()))) return false;
    return true;
}

bool InSourceOrder(const std::vector<Piece>& pieces) {
    for (size_t j = 1; j < pieces.size(); ++j)
        if (pieces[j].Begin() < pieces[j - 1].End()) return false;
    return true;
}

// A comment that ends a line of code: the column where the code ends, and
// the one where the comment begins.
struct TrailingComment {
    size_t codeEnd = 0;
    size_t column = 0;
};

// Where line's first comment begins, outside literals; npos without one.
size_t CommentStart(std::string_view line) {
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (quote != 0) {
            if (line[i] == '\\') ++i;
            else if (line[i] == quote) quote = 0;
        } else if (line[i] == '"' || line[i] == '\'') {
            quote = line[i];
        } else if (line.substr(i, 2) == "//" || line.substr(i, 2) == "/*") {
            return i;
        }
    }
    return std::string_view::npos;
}

// The comment that ends line after code, set off by spaces; none otherwise
// (a comment line, code after the comment, tabs before it).
std::optional<TrailingComment> TrailingCommentOf(std::string_view line) {
    const size_t start = CommentStart(line);
    if (start == std::string_view::npos || start == 0) return std::nullopt;
    const size_t codeEnd = line.find_last_not_of(' ', start - 1) + 1;
    if (codeEnd == 0 || codeEnd == start || IsSpace(line[codeEnd - 1])) return std::nullopt;
    if (line.substr(start, 2) == "/*") {
        const size_t close = line.find("*/", start + 2);
        if (close == std::string_view::npos || line.find_first_not_of(" \t\r", close + 2) != std::string_view::npos)
            return std::nullopt;
    }
    return TrailingComment{codeEnd, start};
}

// Where the source line that holds byte p begins.
size_t LineStartOf(const FileState& state, size_t p) {
    return p == 0 ? 0 : state.SourceBytes.rfind('\n', p - 1) + 1;  // npos + 1: the first line
}

// The source line that begins at start, without its line break.
std::string_view LineAt(const FileState& state, size_t start) {
    const std::string_view text(state.SourceBytes);
    return text.substr(start, std::min(text.find('\n', start), text.size()) - start);
}

// A place whose line goes on with a comment: where the source line begins,
// and the column where the copy's code ends on it.
struct CommentedEnd {
    size_t piece = 0;
    size_t line = 0;
    size_t newEnd = 0;
    size_t fewest = 1;  // the fewest blanks it can have before its comment
};

// The gap before the comment after each commented end. Where the source
// aligns it in a column with the comments of the lines around (as
// formatters do: past the longest code by one gap), it goes to the column
// the copy's code gives, or further where a line cannot come that close;
// a lone one keeps its gap (0: no comment found).
std::vector<size_t> CommentGaps(const FileState& state, const std::vector<CommentedEnd>& ends) {
    const auto columnOf = [&](size_t line, size_t end, size_t gap) {  // the fewest it takes in the copy
        for (const CommentedEnd& e : ends)
            if (e.line == line) return std::max(e.newEnd + gap, e.newEnd + e.fewest);
        return end + gap;
    };
    std::vector<size_t> gaps;
    for (const CommentedEnd& commented : ends) {
        const std::optional<TrailingComment> own = TrailingCommentOf(LineAt(state, commented.line));
        if (!own) {
            gaps.push_back(0);
            continue;
        }
        const auto inColumn = [&](size_t line) {
            const std::optional<TrailingComment> other = TrailingCommentOf(LineAt(state, line));
            return other && other->column == own->column ? other : std::nullopt;
        };
        // The lines of the column, each with where its code ends in the source.
        std::vector<std::pair<size_t, size_t>> column{{commented.line, own->codeEnd}};
        for (size_t line = commented.line; line > 0;) {
            line = LineStartOf(state, line - 1);
            const std::optional<TrailingComment> other = inColumn(line);
            if (!other) break;
            column.emplace_back(line, other->codeEnd);
        }
        for (size_t line = commented.line;;) {
            const size_t lineBreak = state.SourceBytes.find('\n', line);
            if (lineBreak == std::string::npos) break;
            line = lineBreak + 1;
            const std::optional<TrailingComment> other = inColumn(line);
            if (!other) break;
            column.emplace_back(line, other->codeEnd);
        }
        size_t longest = 0;
        for (const auto& [line, end] : column) longest = std::max(longest, end);
        size_t at = 0;
        for (const auto& [line, end] : column) at = std::max(at, columnOf(line, end, own->column - longest));
        const size_t gap = column.size() == 1 ? own->column - own->codeEnd : at - commented.newEnd;
        gaps.push_back(std::max<size_t>(gap, 1));
    }
    return gaps;
}

// The column where text's last line ends, the copy's bytes before it being
// prefix.
size_t EndColumn(std::string_view prefix, std::string_view text) {
    const size_t inText = text.rfind('\n');
    if (inText != std::string_view::npos) return text.size() - inText - 1;
    const size_t inPrefix = prefix.rfind('\n');
    return text.size() + (inPrefix == std::string_view::npos ? prefix.size() : prefix.size() - inPrefix - 1);
}

// The blanks after a place's ";" that a comment follows on its line; none
// without such a comment.
std::optional<size_t> BlanksBeforeComment(const FileState& state, const Piece& piece) {
    const std::string_view rest = std::string_view(state.SourceBytes).substr(static_cast<size_t>(piece.End()));
    const size_t blanks = rest.find_first_not_of(' ');
    if (blanks == std::string_view::npos || (rest.substr(blanks, 2) != "//" && rest.substr(blanks, 2) != "/*"))
        return std::nullopt;
    return blanks;
}

// The places' texts with the bytes between them, each comment after a
// place moved to the gap CommentGaps gives it: the blanks before it made
// that many, or, after the last place (whose following bytes the copy takes
// later), made more but never fewer.
std::string WithCommentsAligned(const FileState& state, const std::vector<Piece>& pieces, std::vector<std::string>& texts) {
    std::vector<std::string> between;
    for (size_t j = 1; j < pieces.size(); ++j) between.emplace_back(Source(state, pieces[j - 1].End(), pieces[j].Begin()));
    const size_t from = pieces.front().note->outputAt;
    const size_t lineStart = from == 0 ? 0 : state.Output.rfind('\n', from - 1) + 1;  // npos + 1: the first line
    std::string copy(state.Output, lineStart, from - lineStart);  // the copy's line so far is all a column needs
    std::vector<CommentedEnd> ends;
    for (size_t j = 0; j < pieces.size(); ++j) {
        const std::optional<size_t> blanks = BlanksBeforeComment(state, pieces[j]);
        if (blanks && !texts[j].empty() && texts[j].back() != '\n')
            ends.push_back({j, LineStartOf(state, static_cast<size_t>(pieces[j].End())), EndColumn(copy, texts[j]),
                            j + 1 == pieces.size() ? *blanks : 1});
        copy += texts[j];
        if (j < between.size()) copy += between[j];
    }
    const std::vector<size_t> gaps = CommentGaps(state, ends);
    for (size_t e = 0; e < ends.size(); ++e) {
        const size_t j = ends[e].piece;
        const size_t blanks = *BlanksBeforeComment(state, pieces[j]);
        if (gaps[e] == 0) continue;
        if (j < between.size()) between[j] = std::string(gaps[e], ' ') + between[j].substr(std::min(blanks, between[j].size()));
        else if (gaps[e] > blanks) texts[j] += std::string(gaps[e] - blanks, ' ');
    }
    std::string rewritten;
    for (size_t j = 0; j < pieces.size(); ++j) rewritten += texts[j] + (j < between.size() ? between[j] : "");
    return rewritten;
}

// The bytes in front of a statement and the statement itself.
struct Statement {
    std::string_view front;
    std::string_view text;
    int32_t from = 0;
    int32_t textStart = 0;
};

Statement StatementOf(const FileState& state, int32_t r) {
    const StatementRange range = StatementAt(state, r);
    const int32_t textStart = SkipSpaces(state.SourceText, range.from);  // comments are masked: fronts
    return {Source(state, range.from, textStart), Source(state, textStart, range.to + 1), range.from, textStart};
}

// Code, not a comment, a literal or a line splice: the masked text has the
// byte the source has.
bool IsCodeAt(const FileState& state, size_t p) {
    return p < state.SourceText.size() && p < state.SourceBytes.size() && state.SourceText[p] == state.SourceBytes[p] &&
           state.SourceBytes[p] != '\\';
}

// The statement with its line breaks from the last one on made blanks until
// it spans as many lines as the one whose place it takes, or with line
// breaks after it when it spans fewer; a line break that ends a comment or
// stands in a literal stays, and the statement then spans more.
std::string FittedToLines(const FileState& state, const Statement& statement, size_t lines, std::string_view lineBreak) {
    std::string text(statement.text);
    const auto start = static_cast<size_t>(statement.textStart);
    for (size_t end = text.size(); LineBreaks(text) > lines && end > 0;) {
        const size_t runEnd = text.find_last_of('\n', end - 1);
        if (runEnd == std::string::npos) break;
        size_t runStart = runEnd;
        while (runStart > 0 && IsSpace(text[runStart - 1])) --runStart;
        size_t past = runEnd + 1;
        while (past < text.size() && IsSpace(text[past])) ++past;
        end = runStart;
        if (runStart == 0 || past == text.size() || !IsCodeAt(state, start + runStart - 1) || !IsCodeAt(state, start + past))
            continue;
        text.replace(runStart, past - runStart, " ");
    }
    for (size_t missing = lines - std::min(lines, LineBreaks(text)); missing > 0; --missing) text += lineBreak;
    return text;
}

}  // namespace

void NoteDeclarationLine(FileState& state, int32_t start, int32_t end, const std::string& type,
                         const std::vector<std::string>& declarators, size_t first) {
    if (state.OutputLayout != Layout::Natural || !state.KeepOutput) return;
    state.GroupLines.push_back({start, end, state.Output.size(), first, type, declarators});
}

// The copy holds the bytes between the group's declarations already; they
// are checked against the source before the declarations go in among them,
// so that nothing else is lost.
bool WriteNaturalDeclarations(FileState& state, int32_t count) {
    const std::vector<Piece> pieces = PiecesOf(state, count);
    if (pieces.empty() || !InSourceOrder(pieces)) return false;
    const std::vector<Entry> slots = EntriesInSourceOrder(pieces);
    const std::vector<Entry> canonical = CanonicalEntries(state, slots);
    if (canonical.empty() || !IsOrder(state, canonical.size())) return false;
    const size_t from = pieces.front().note->outputAt;
    const std::string gaps = Gaps(state, pieces);
    if (from > state.Output.size() || state.Output.compare(from, gaps.size(), gaps) != 0) return false;

    std::vector<const Entry*> order;
    for (size_t slot = 0; slot < slots.size(); ++slot)
        order.push_back(&canonical[static_cast<size_t>(state.PermCode[slot] - 1)]);
    const bool gathered = !OnlyBlanksBetween(state, pieces);
    const StarSpacing spacing = StarSpacingOf(pieces);
    const std::vector<size_t> counts = gathered ? std::vector<size_t>() : DealtCounts(state, pieces, order);

    std::vector<std::string> texts;
    auto next = order.begin();
    for (size_t j = 0; j < pieces.size(); ++j) {
        const Piece& piece = pieces[j];
        std::string text;
        if (gathered) {
            text = j + 1 == pieces.size() ? GatheredText(piece, RunsOf(order), spacing) : "";
        } else {
            const auto placed = next;
            next += static_cast<std::ptrdiff_t>(counts[j]);
            text = PlaceText(piece, {placed, next}, spacing);
        }
        KeepLineCount(text, Source(state, piece.Begin(), piece.End()));
        texts.push_back(std::move(text));
    }
    const std::string rewritten = WithCommentsAligned(state, pieces, texts);
    state.Output.replace(from, gaps.size(), rewritten);
    return true;
}

void CopyNaturalStatements(FileState& state, int32_t count) {
    std::vector<Statement> statements;  // by canonical position
    for (int32_t r = 1; r <= count; ++r) statements.push_back(StatementOf(state, r));
    std::vector<size_t> inSource(statements.size());
    for (size_t i = 0; i < inSource.size(); ++i) inSource[i] = i;
    std::sort(inSource.begin(), inSource.end(),
              [&](size_t a, size_t b) { return statements[a].from < statements[b].from; });
    // Each statement is fitted to its place's lines; one that cannot come
    // down that far (a line comment in it) takes lines from the places after
    // it, and those before it leave it room, so the group keeps its lines.
    std::vector<size_t> fewest(statements.size() + 1, 0);  // the fewest lines of the places from i on
    for (size_t i = statements.size(); i-- > 0;) {
        const Statement& statement = statements[static_cast<size_t>(state.PermCode[i] - 1)];
        fewest[i] = fewest[i + 1] + LineBreaks(FittedToLines(state, statement, 0, ""));
    }
    size_t total = 0;
    for (const Statement& statement : statements) total += LineBreaks(statement.text);
    size_t sourceLines = 0;
    size_t written = 0;
    for (size_t i = 0; i < statements.size(); ++i) {
        const Statement& place = statements[inSource[i]];
        const Statement& statement = statements[static_cast<size_t>(state.PermCode[i] - 1)];
        sourceLines += LineBreaks(place.text);
        const size_t room = total - std::min(total, written + fewest[i + 1]);
        const size_t lines = std::min(sourceLines - std::min(sourceLines, written), room);
        const std::string text = FittedToLines(state, statement, lines, LineBreakAfter(state, place.from));
        written += LineBreaks(text);
        state.Output += place.front;
        state.Output += text;
    }
}

}  // namespace tessel
