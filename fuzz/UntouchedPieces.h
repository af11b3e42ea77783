#pragma once
// A reading of C and C++ text of its own, as a compiler's first phases read
// it, for checking a copy against its source: the directives in order, and
// between two directives the comments, string and character literals and
// names. A rewrite moves whole items within the stretch between two
// directives, splits declarations of several names and respells increments,
// comparisons and endless loops, and reorders runs of #define lines, so each
// stretch keeps every comment and literal (in some order) and its names, and
// every directive its place, but for the order within such a run; a whole
// conditional inside braces (#if ... #endif, no other directive among its
// lines) moves with the function whose body holds it, so it is one piece of
// the stretch around it.
// It is kept apart from the tool's own lexer so that a fault there cannot
// hide itself. Where the standard in use is unknown, every reading must hold.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessel::fuzz {

struct Reading {
    const char* property;  // what a copy that breaks this reading violates
    bool trigraphs;        // "??/" is a backslash (C before C23)
    bool digitSeparators;  // 1'000 is one number (C23, C++14)
    bool rawStrings;       // R"x(...)x" (C++11)
};

inline constexpr Reading kReadings[] = {
    {"the copy keeps directives, comments and literals as read with trigraphs", true, false, false},
    {"the copy keeps directives, comments and literals as read with digit separators", false, true, false},
    {"the copy keeps directives, comments and literals as read with raw strings", false, true, true},
};

// What stands between two directives: its comments and literals, sorted, the
// names it uses (a set, since a declaration of two names may be split into
// two declarations), and the directive after them (after a run of #define
// lines is folded, the run's directives).
struct Stretch {
    std::vector<std::string> pieces;
    std::set<std::string> names;
    std::vector<std::string> directives;
    std::string defines;  // the macro that the directive #defines, if it does
    bool operator==(const Stretch&) const = default;
};

class PieceReader {
public:
    PieceReader(std::string_view raw, const Reading& reading) : raw_(raw), reading_(reading) { Splice(); }

    std::vector<Stretch> Stretches() {
        bool lineStart = true;
        size_t i = 0;
        while (i < text_.size()) {
            const char c = text_[i];
            if (IsLineEnd(c)) {
                lineStart = true;
                ++i;
            } else if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
                ++i;
            } else if (At(i, "//") || At(i, "/*")) {
                i = Add('c', i, CommentEnd(i));  // a comment keeps a line start
            } else if (lineStart && (c == '#' || At(i, "%:"))) {
                i = EndStretch(i, DirectiveEnd(i));
            } else {
                lineStart = false;
                i = Token(i);
            }
        }
        EndStretch(text_.size(), text_.size());
        return stretches_;
    }

    // After Stretches: how many braces are open at the directive that ends
    // each stretch.
    const std::vector<int>& Depths() const { return depths_; }

private:
    // Phases 1 and 2: trigraphs where the reading has them, then line splices
    // (a backslash, blanks a compiler forgives, a line end), keeping where each
    // character stood in the raw text. As in gcc and clang, a carriage return
    // alone ends a line too.
    void Splice() {
        std::string phase1;
        std::vector<size_t> from;
        for (size_t i = 0; i < raw_.size(); ++i) {
            from.push_back(i);
            const bool trigraph = reading_.trigraphs && i + 2 < raw_.size() && raw_.substr(i, 2) == "??";
            const char mapped = trigraph ? Trigraph(raw_[i + 2]) : 0;
            phase1 += mapped != 0 ? mapped : raw_[i];
            if (mapped != 0) i += 2;
        }
        for (size_t i = 0; i < phase1.size(); ++i) {
            if (phase1[i] == '\\') {
                size_t k = i + 1;
                while (k < phase1.size() && (phase1[k] == ' ' || phase1[k] == '\t')) ++k;
                if (k < phase1.size() && IsLineEnd(phase1[k])) {
                    i = phase1.compare(k, 2, "\r\n") == 0 ? k + 1 : k;
                    continue;
                }
            }
            text_ += phase1[i];
            rawAt_.push_back(from[i]);
        }
        rawAt_.push_back(raw_.size());
    }

    static char Trigraph(char third) {
        static constexpr std::string_view kThird = "=(/)'<!>-";
        static constexpr std::string_view kMeans = "#[\\]^{|}~";
        const size_t at = kThird.find(third);
        return at == std::string_view::npos ? 0 : kMeans[at];
    }

    static bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

    bool At(size_t i, std::string_view what) const { return std::string_view(text_).substr(i, what.size()) == what; }

    static bool IsNameChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' ||
               static_cast<unsigned char>(c) >= 0x80;
    }

    size_t CommentEnd(size_t i) const {
        if (At(i, "//")) return std::min(text_.find_first_of("\r\n", i), text_.size());
        const size_t close = text_.find("*/", i + 2);
        return close == std::string::npos ? text_.size() : close + 2;
    }

    // A literal ends at its closing quote, past escapes, or (unclosed) before
    // the line end.
    size_t QuotedEnd(size_t i) const {
        const char quote = text_[i];
        size_t k = i + 1;
        while (k < text_.size() && text_[k] != quote && !IsLineEnd(text_[k])) k += text_[k] == '\\' ? 2 : 1;
        return std::min(k < text_.size() && text_[k] == quote ? k + 1 : k, text_.size());
    }

    // R"delim( ... )delim" from its opening quote at i; i itself when the
    // delimiter is not one.
    size_t RawEnd(size_t i) const {
        const size_t open = text_.find('(', i + 1);
        if (open == std::string::npos || open - i - 1 > 16) return i;
        const std::string delimiter = text_.substr(i + 1, open - i - 1);
        if (delimiter.find_first_of(" ()\\\t\v\f\r\n\"") != std::string::npos) return i;
        const size_t close = text_.find(")" + delimiter + "\"", open + 1);
        return close == std::string::npos ? text_.size() : close + delimiter.size() + 2;
    }

    size_t NumberEnd(size_t i) const {
        size_t k = i + 1;
        while (k < text_.size()) {
            const char c = text_[k];
            if (IsNameChar(c) || c == '.') {
                ++k;
            } else if ((c == '+' || c == '-') && std::string_view("eEpP").find(text_[k - 1]) != std::string_view::npos) {
                ++k;
            } else if (c == '\'' && reading_.digitSeparators && k + 1 < text_.size() && IsNameChar(text_[k + 1])) {
                k += 2;
            } else {
                break;
            }
        }
        return k;
    }

    // A directive runs to its line end; a comment in it may cross lines.
    size_t DirectiveEnd(size_t i) const {
        size_t k = i;
        while (k < text_.size() && !IsLineEnd(text_[k])) {
            if (At(k, "//") || At(k, "/*")) k = CommentEnd(k);
            else if (text_[k] == '"' || text_[k] == '\'') k = QuotedEnd(k);
            else ++k;
        }
        return k;
    }

    size_t Token(size_t i) {
        const char c = text_[i];
        if (c == '"' || c == '\'') return Add('l', i, QuotedEnd(i));
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 ||
            (c == '.' && i + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i + 1])) != 0))
            return NumberEnd(i);
        if (!IsNameChar(c)) {
            depth_ += c == '{' ? 1 : c == '}' ? -1 : 0;
            return i + 1;
        }
        size_t end = i;
        while (end < text_.size() && IsNameChar(text_[end])) ++end;
        const std::string word = text_.substr(i, end - i);
        const bool quoted = end < text_.size() && (text_[end] == '"' || text_[end] == '\'');
        if (quoted && IsEncoding(word)) return Add('l', i, QuotedEnd(end));
        if (quoted && reading_.rawStrings && text_[end] == '"' && word.ends_with('R') &&
            IsEncoding(word.substr(0, word.size() - 1))) {
            const size_t rawEnd = RawEnd(end);
            if (rawEnd != end) return Add('l', i, rawEnd);
        }
        // The spellings of an endless loop are a choice.
        if (word != "for" && word != "while") current_.names.insert(word);
        return end;
    }

    static bool IsEncoding(std::string_view word) {
        return word.empty() || word == "u8" || word == "u" || word == "U" || word == "L";
    }

    // The raw bytes of [begin, end) of the spliced text, without the carriage
    // return that a layout may add before a line end.
    std::string RawText(size_t begin, size_t end) const {
        std::string text(raw_.substr(rawAt_[begin], rawAt_[end] - rawAt_[begin]));
        if (text.ends_with('\r')) text.pop_back();
        return text;
    }

    size_t Add(char kind, size_t begin, size_t end) {
        current_.pieces.push_back(kind + RawText(begin, end));
        return end;
    }

    // The name after "define", read past blanks only.
    std::string DefinedName(size_t begin, size_t end) const {
        const std::string_view directive = std::string_view(text_).substr(begin, end - begin);
        size_t k = directive.starts_with('#') ? 1 : 2;
        const auto blanks = [&] {
            while (k < directive.size() && (directive[k] == ' ' || directive[k] == '\t')) ++k;
        };
        blanks();
        if (directive.substr(k, 6) != "define") return {};
        k += 6;
        const size_t afterKeyword = k;
        blanks();
        if (k == afterKeyword) return {};
        size_t nameEnd = k;
        while (nameEnd < directive.size() && IsNameChar(directive[nameEnd])) ++nameEnd;
        return std::string(directive.substr(k, nameEnd - k));
    }

    size_t EndStretch(size_t begin, size_t end) {
        if (begin < end) {
            current_.directives.push_back(RawText(begin, end));
            current_.defines = DefinedName(begin, end);
        }
        std::sort(current_.pieces.begin(), current_.pieces.end());
        depths_.push_back(depth_);
        stretches_.push_back(std::move(current_));
        current_ = {};
        return end;
    }

    std::string_view raw_;
    const Reading& reading_;
    std::string text_;           // after phases 1 and 2
    std::vector<size_t> rawAt_;  // where each character of text_ stands in raw_, and the end
    Stretch current_;
    std::vector<Stretch> stretches_;
    int depth_ = 0;
    std::vector<int> depths_;
};

// "if" for "#  if X", "endif" for "%:endif".
inline std::string DirectiveName(const std::string& directive) {
    size_t k = directive.starts_with('#') ? 1 : 2;
    while (k < directive.size() && (directive[k] == ' ' || directive[k] == '\t')) ++k;
    size_t end = k;
    while (end < directive.size() && std::isalpha(static_cast<unsigned char>(directive[end])) != 0) ++end;
    return directive.substr(k, end - k);
}

// The stretch whose directive closes the conditional that stretch first's
// directive opens, when every directive up to it is a conditional; 0 when
// there is none.
inline size_t ConditionalEnd(const std::vector<Stretch>& stretches, size_t first) {
    int open = 0;
    for (size_t k = first; k < stretches.size() && !stretches[k].directives.empty(); ++k) {
        const std::string name = DirectiveName(stretches[k].directives.front());
        if (name.starts_with("if")) ++open;
        else if (name == "endif") --open;
        else if (!name.starts_with("el")) return 0;
        if (open == 0) return k;
        if (open < 0) return 0;
    }
    return 0;
}

// Each whole conditional inside braces joined to the stretches before and
// after it, as one piece: its directives and what each of its sections
// holds (its pieces and names).
inline std::vector<Stretch> WithBodyConditionalsFolded(const std::vector<Stretch>& stretches,
                                                       const std::vector<int>& depths) {
    std::vector<Stretch> folded;
    bool joins = false;  // the last folded stretch ends where a conditional ended
    for (size_t k = 0; k < stretches.size(); ++k) {
        const Stretch& stretch = stretches[k];
        if (joins) {
            Stretch& last = folded.back();
            last.pieces.insert(last.pieces.end(), stretch.pieces.begin(), stretch.pieces.end());
            std::sort(last.pieces.begin(), last.pieces.end());
            last.names.insert(stretch.names.begin(), stretch.names.end());
            last.directives = stretch.directives;
            last.defines = stretch.defines;
        } else {
            folded.push_back(stretch);
        }
        const bool opens = !stretch.directives.empty() && depths[k] > 0 &&
                           DirectiveName(stretch.directives.front()).starts_with("if");
        const size_t end = opens ? ConditionalEnd(stretches, k) : 0;
        joins = end != 0;
        if (!joins) continue;
        Stretch& last = folded.back();
        std::string group = "g" + stretch.directives.front();
        for (size_t j = k + 1; j <= end; ++j) {
            for (const std::string& piece : stretches[j].pieces) group += "\n" + piece;
            for (const std::string& name : stretches[j].names) group += "\nn" + name;
            group += "\n" + stretches[j].directives.front();
        }
        last.pieces.push_back(std::move(group));
        std::sort(last.pieces.begin(), last.pieces.end());
        k = end;
    }
    return folded;
}

inline bool HoldsOnlyComments(const Stretch& stretch) {
    return stretch.names.empty() && std::all_of(stretch.pieces.begin(), stretch.pieces.end(),
                                                [](const std::string& piece) { return piece.starts_with('c'); });
}

// Stretches [first, last) as one: the code before the run, every comment of
// the run, and its directives, where a line whose name the run defines once
// may stand anywhere (so those are sorted) and the lines of a name defined
// more than once keep their order among themselves (which definition holds
// where depends on nothing else).
inline Stretch FoldedRun(const std::vector<Stretch>& stretches, size_t first, size_t last) {
    std::multiset<std::string> names;
    for (size_t k = first; k < last; ++k) names.insert(stretches[k].defines);
    Stretch run;
    run.names = stretches[first].names;
    std::vector<std::string> free;
    std::map<std::string, std::vector<std::string>> repeated;  // each such name's lines, in their order
    for (size_t k = first; k < last; ++k) {
        const Stretch& stretch = stretches[k];
        run.pieces.insert(run.pieces.end(), stretch.pieces.begin(), stretch.pieces.end());
        if (names.count(stretch.defines) > 1) repeated[stretch.defines].push_back(stretch.directives.front());
        else free.push_back(stretch.directives.front());
    }
    std::sort(run.pieces.begin(), run.pieces.end());
    std::sort(free.begin(), free.end());
    for (const auto& [name, lines] : repeated) run.directives.insert(run.directives.end(), lines.begin(), lines.end());
    run.directives.insert(run.directives.end(), free.begin(), free.end());
    return run;
}

// A macro is expanded where it is used, so consecutive #define lines, with
// only comments between them, may come in any order; every other directive
// keeps its place.
inline std::vector<Stretch> WithDefineRunsFolded(const std::vector<Stretch>& stretches) {
    std::vector<Stretch> folded;
    for (size_t first = 0; first < stretches.size();) {
        size_t last = first + 1;
        if (!stretches[first].defines.empty())
            while (last < stretches.size() && !stretches[last].defines.empty() && HoldsOnlyComments(stretches[last]))
                ++last;
        folded.push_back(last == first + 1 ? stretches[first] : FoldedRun(stretches, first, last));
        first = last;
    }
    return folded;
}

// The first reading under which copy has lost, gained or changed a directive,
// comment, literal or name against source, or moved one across a directive
// (or a #define out of its run); nullptr when every reading agrees.
inline std::vector<Stretch> FoldedStretches(std::string_view text, const Reading& reading) {
    PieceReader reader(text, reading);
    const std::vector<Stretch> stretches = reader.Stretches();
    return WithDefineRunsFolded(WithBodyConditionalsFolded(stretches, reader.Depths()));
}

inline const Reading* DisagreeingReading(std::string_view source, std::string_view copy) {
    for (const Reading& reading : kReadings)
        if (FoldedStretches(source, reading) != FoldedStretches(copy, reading)) return &reading;
    return nullptr;
}

}  // namespace tessel::fuzz
