/*
 * Checks two readings of C and C++ source against one another: the masking, which blanks comments,
 * literals and directives in a text of the same length, and the tokenizer, which splits the raw
 * bytes into code tokens. A table worked out by hand feeds each source to both and compares text,
 * tokens, directive spans and the two verdicts. Further tests run all byte values and random texts
 * through the shared lexer to check that its spans are ordered, that reading with and without
 * tokens agrees, and that long inputs are not searched over and over. Offsets are byte positions
 * in the original source throughout, which is what makes the two results comparable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "carrier/Tokens.h"
#include "prep/Directives.h"
#include "prep/Lexer.h"
#include "prep/Masking.h"
#include "prep/RandomTexts.h"

namespace tessel {
namespace {

using namespace std::string_literals;

// One source with everything both readings must report for it. The two verdicts are independent: a
// conditional directive makes accepted false but can leave complete true, while an unclosed
// literal does the reverse. Where compilers or languages may read the bytes differently, as with
// blanks after a backslash at a line end, both are false.
struct ReadingCase {
    const char* what;
    // Written with the s suffix, which takes the literal's full length, so zero bytes inside a row
    // are kept.
    std::string source;
    std::string masked;  // all n + 1 bytes
    // Spellings are raw source bytes, so literals appear in full although the masked text blanks
    // them, and a splice inside a string stays in its token. Comments and directives contribute
    // nothing.
    std::string tokens;  // the code tokens' spellings, each followed by '|'
    bool accepted;       // the basic carrier may process the file
    bool complete;       // the wide carrier can follow it
    // Half-open byte ranges from the hash to the end of the directive, without its line end. In
    // the row with blanks after the hash, "# ifdef X" covers 0 to 9, the line "int a;" takes 10 to
    // 16, and "#  endif" covers 17 to 25. The flag marks conditionals. If a splice takes the last
    // line end, the range reaches the end of the source, as in {0, 4} for a four-byte text.
    std::vector<DirectiveSpan> directives = {};
};

// One table for the masked text and the tokens, so the two readings are
// checked against the same cases. Expectations are worked out by hand from
// how a C or C++ compiler reads the bytes.
const std::vector<ReadingCase> kReadingCases = {
    // Escapes and prefixes.
    {"escaped apostrophe", "c = '\\'';int a;"s, "c = '  ';int a;\0"s, "c|=|'\\''|;|int|a|;|", true, true},
    {"escaped double quote and a comment opener", "s = \"\\\"/*\";int b;"s, "s = \"    \";int b;\0"s,
     "s|=|\"\\\"/*\"|;|int|b|;|", true, true},
    {"escaped backslash", "c = '\\\\';int d;"s, "c = '  ';int d;\0"s, "c|=|'\\\\'|;|int|d|;|", true, true},
    {"encoding prefixes", "u8\"a\\\"b\" L'x' U\"y\" u'z'"s, "u8\"    \" L' ' U\" \" u' '\0"s,
     "u8\"a\\\"b\"|L'x'|U\"y\"|u'z'|", true, true},
    {"a splice inside a string", "s = \"a\\\nb\";int c;"s, "s = \"    \";int c;\0"s, "s|=|\"a\\\nb\"|;|int|c|;|",
     true, true},
    {"unclosed literal in code ends at its line", "s = \"ab\nint c;"s, "s = \"  \nint c;\0"s, "s|=|\"ab|int|c|;|",
     true, false},
    // Raw strings: C reads a word and a string, C++ one literal.
    {"raw string both read alike", "s = R\"(a b)\";"s, "s = R\"     \";\0"s, "s|=|R\"(a b)\"|;|", true, true},
    {"raw string with prefix, alike", "u8R\"d(x)d\" LR\"(y)\""s, "u8R\"     \" LR\"   \"\0"s,
     "u8R\"d(x)d\"|LR\"(y)\"|", true, true},
    {"raw string that C ends earlier", "s = R\"x( )\" )x\";int b;"s, "s = R\"        \";int b;\0"s,
     "s|=|R\"x( )\" )x\"|;|int|b|;|", false, false},
    {"raw string over lines", "s = R\"(a\nb)\";"s, "s = R\"     \";\0"s, "s|=|R\"(a\nb)\"|;|", false, false},
    {"not a raw string in C++ either: a word and a string", "R\"abc\";"s, "R\"   \";\0"s, "R|\"abc\"|;|", true,
     true},
    {"raw string never closed", "R\"(abc"s, "R\"    \0"s, "R|\"(abc|", false, false},
    // pp-numbers.
    {"digit separators", "n = 1'000'000;int b;"s, "n = 1        ;int b;\0"s, "n|=|1'000'000|;|int|b|;|", true, true},
    {"separator before a letter", "x = 0x1'Fu;"s, "x = 0x1   ;\0"s, "x|=|0x1'Fu|;|", true, true},
    {"exponent signs belong to the number", "x = 1e+5+0x1p-3;"s, "x = 1e+5+0x1p-3;\0"s, "x|=|1e+5|+|0x1p-3|;|",
     true, true},
    {"an apostrophe after a number that ends", "x = 1 '0';"s, "x = 1 ' ';\0"s, "x|=|1|'0'|;|", true, true},
    // Splices.
    {"splice after a blank", "int a; \\\nint b;"s, "int a;   int b;\0"s, "int|a|;|int|b|;|", true, true},
    {"splice before a blank", "int a;\\\n int b;"s, "int a;   int b;\0"s, "int|a|;|int|b|;|", true, true},
    // Glued bytes may be one token to a compiler and two to the parsers.
    {"splice between glued tokens", "int a;\\\nint b;"s, "int a;  int b;\0"s, "int|a|;|int|b|;|", false, false},
    {"splice inside a word", "in\\\nt a;"s, "in  t a;\0"s, "in|t|a|;|", false, false},
    {"splice inside a sign", "a +\\\n+;"s, "a +  +;\0"s, "a|+|+|;|", false, false},
    {"splice between prefix and quote", "u8\\\n\"x\""s, "u8  \" \"\0"s, "u8|\"x\"|", false, false},
    {"line comment ending in a splice", "// x\\\nint b;\nint c;"s, std::string(12, ' ') + "\nint c;\0"s,
     "int|c|;|", true, true},
    {"comment opener split by a splice", "/\\\n/ x\nint c;"s, std::string(6, ' ') + "\nint c;\0"s, "int|c|;|", true,
     true},
    {"comment closer split by a splice", "/* *\\\n/int c;"s, std::string(7, ' ') + "int c;\0"s, "int|c|;|", true,
     true},
    // A backslash and blanks before a line end: a splice to GCC and Clang.
    {"blanks after the backslash of a line comment", "// x\\ \nint b;"s, "      \nint b;\0"s, "int|b|;|", false,
     false},
    {"blanks after the backslash of a directive", "#define A 1 \\\t\nint b;"s,
     std::string(14, ' ') + "\nint b;\0"s, "int|b|;|", false, false, {{0, 14, false}}},
    {"blanks after a backslash in a string", "s = \"a\\ \n\";"s, "s = \"   \n\" \0"s, "s|=|\"a\\ |\";|", false,
     false},
    {"blanks after a backslash in code", "a; \\ \nb;"s, "a; \\ \nb;\0"s, "a|;|\\|b|;|", false, false},
    {"a backslash and a blank inside a line comment", "// a\\ b\nint c;"s, "       \nint c;\0"s, "int|c|;|", true,
     true},
    // Trigraphs, where they may be on.
    {"trigraph splice after a line comment", "// x?\?/\nint b;"s, "       \nint b;\0"s, "int|b|;|", false, false},
    {"trigraph backslash in a string", "s = \"?\?/\";"s, "s = \"   \";\0"s, "s|=|\"?\?/\"|;|", false, false},
    {"trigraph in code", "?\?=define X\n"s, "?\?=define X\n\0"s, "?|?|=|define|X|", false, false},
    {"question marks in a string are no trigraph", "s = \"what??\";"s, "s = \"      \";\0"s, "s|=|\"what??\"|;|",
     true, true},
    // Directives.
    {"conditionals with blanks after the hash", "# ifdef X\nint a;\n#  endif\n"s,
     "         \nint a;\n        \n\0"s, "int|a|;|", false, true, {{0, 9, true}, {17, 25, true}}},
    {"a block comment carries a directive on", "#define A 1 /* a\nint b; */ 2\nint c;"s,
     std::string(28, ' ') + "\nint c;\0"s, "int|c|;|", true, true, {{0, 28, false}}},
    {"a comment opener in a directive's string", "#define S \"/*\"\nint c; /* */"s,
     std::string(14, ' ') + "\nint c;      \0"s, "int|c|;|", true, true, {{0, 14, false}}},
    {"a backslash inside an include", "#include \"a\\b.h\"\nint x;"s, std::string(16, ' ') + "\nint x;\0"s,
     "int|x|;|", true, true, {{0, 16, false}}},
    {"an apostrophe in a directive", "#error don't\nint a;"s, std::string(12, ' ') + "\nint a;\0"s, "int|a|;|", true,
     true, {{0, 12, false}}},
    {"a line comment ends a directive", "#define A 1 // x\nint a;"s, std::string(16, ' ') + "\nint a;\0"s,
     "int|a|;|", true, true, {{0, 16, false}}},
    {"a directive after a comment", "/* c */ #define X\nint a;"s, std::string(17, ' ') + "\nint a;\0"s,
     "int|a|;|", true, true, {{8, 17, false}}},
    {"a hash later on a line hides the rest, and reads two ways", "x; #define A 1\ny"s, "x;            \ny\0"s,
     "x|;|y|", false, false, {{3, 14, false}}},
    {"a hash after blanks and a comment begins its line", " \t/* c */\a#define A 1\ny"s,
     std::string(21, ' ') + "\ny\0"s, "y|", true, true, {{10, 21, false}}},
    {"the digraph of a hash", "%:define X 1\nint a;"s, std::string(12, ' ') + "\nint a;\0"s, "int|a|;|", true, true,
     {{0, 12, false}}},
    {"the digraph after a comment", "/* c */ %:define X\nint a;"s, std::string(18, ' ') + "\nint a;\0"s,
     "int|a|;|", true, true, {{8, 18, false}}},
    {"the digraph later on a line is a sign, and reads two ways", "x %:y\n"s, "x %:y\n\0"s, "x|%|:|y|", false,
     false},
    {"the digraph inside a directive is its sign", "#define S(a) %:a\nx;"s, std::string(16, ' ') + "\nx;\0"s,
     "x|;|", true, true, {{0, 16, false}}},
    {"a directive continued by a splice", "#define A 1 \\\n  + 2\nint a;"s,
     std::string(19, ' ') + "\nint a;\0"s, "int|a|;|", true, true, {{0, 19, false}}},
    {"a conditional name split by a splice", "#el\\\nse\n"s, std::string(7, ' ') + "\n\0"s, "", false, true,
     {{0, 7, true}}},
    // Line ends, quotes and signs where the reading passes bytes in runs.
    {"a line comment ended by a carriage return", "// x\rint a;"s, "    \rint a;\0"s, "int|a|;|", true, true},
    {"a line comment ended by CR LF", "// x\r\nint a;"s, "    \r\nint a;\0"s, "int|a|;|", true, true},
    {"the other quote and a question mark inside literals", "s = \"it's?\"; c = '\"';"s,
     "s = \"     \"; c = ' ';\0"s, "s|=|\"it's?\"|;|c|=|'\"'|;|", true, true},
    {"a literal unclosed at a carriage return", "s = 'ab\rint c;"s, "s = '  \rint c;\0"s, "s|=|'ab|int|c|;|", true,
     false},
    {"signs at the end of the text", "a<<=b>>"s, "a<<=b>>\0"s, "a|<<=|b|>>|", true, true},
    // Ends of the text.
    {"a line comment ends the text", "int a; // x"s, "int a;     \0"s, "int|a|;|", true, true},
    {"unclosed block comment", "int a; /* x"s, "int a;      "s, "int|a|;|", true, false},
    {"a splice takes the last line end of a directive", "#a\\\n"s, std::string(5, ' '), "", true, true,
     {{0, 4, false}}},
    {"the same in a directive's string", "#define S \"a\\\n"s, std::string(15, ' '), "", true, true,
     {{0, 14, false}}},
    {"the same in a directive's line comment", "#define A // x\\\n"s, std::string(17, ' '), "", true, true,
     {{0, 16, false}}},
};

// Ends each spelling with a bar, rather than only separating them, so no tokens at all gives an
// empty string and the last token is delimited like the rest.
std::string Spellings(const carrier::Tokens& tokens) {
    std::string joined;
    // The text is turned into a string of its own before the bar is appended.
    for (int32_t i = 0; i < tokens.Size(); ++i) joined += std::string(tokens.Text(i)) + "|";
    return joined;
}

TEST(SourceReading, MaskedTextAndTokensAgreeWithACompiler) {
    for (const ReadingCase& c : kReadingCases) {
        SCOPED_TRACE(c.what);
        // A new state for every row, so no directive or text from the row before can make a result
        // look right.
        FileState state;
        state.SourceBytes = c.source;
        EXPECT_EQ(MaskSource(state), c.accepted);
        EXPECT_EQ(state.SourceText, c.masked);

        // Tokenizing starts from the raw source, not from the masked text, so the two results are
        // reached separately and a slip in one shows up as a disagreement.
        const carrier::Tokens tokens = carrier::Tokenize(c.source);
        EXPECT_EQ(Spellings(tokens), c.tokens);
        EXPECT_EQ(tokens.complete, c.complete);

        // Tokens keeps directives as parallel lists, whereas the table keeps them as spans; they
        // are split up here to match. Entry i of each list belongs to the same directive.
        std::vector<int32_t> starts;
        std::vector<int32_t> ends;
        std::vector<bool> conditional;
        for (const DirectiveSpan& d : c.directives) {
            starts.push_back(d.begin);
            ends.push_back(d.end);
            conditional.push_back(d.conditional);
        }
        // The masking's starts and the tokenizer's are held to the same list, which also ties them
        // to each other. Ends and the conditional flag are checked on the tokens alone.
        EXPECT_EQ(state.DirectiveStarts, starts);
        EXPECT_EQ(tokens.directives, starts);
        EXPECT_EQ(tokens.directiveEnds, ends);
        EXPECT_EQ(tokens.directiveConditional, conditional);
    }
}

// Whatever a byte is, the two readings take it alike between two
// declarations: the masking keeps it exactly where a token covers it (line
// ends are kept and are no tokens), and blanks it exactly where the reading
// takes it for a blank.
TEST(SourceReading, EveryByteIsATokenExactlyWhereTheMaskingKeepsIt) {
    // "int a;" fills positions 0 to 5, so the byte under test lands at 6.
    constexpr int32_t kAt = 6;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // Values above 127 may become negative where char is signed; the bytes compared below are
        // chars as well, so the sign does no harm.
        const char byte = static_cast<char>(b);
        const std::string source = "int a;"s + byte + "int b;";
        bool accepted = false;
        const std::string masked = MaskText(source, accepted);
        const carrier::Tokens tokens = carrier::Tokenize(source);
        // Token ranges are half-open, so a token ending at 6 does not cover the byte. For ';' a
        // token covers it and the masking keeps it; a tab has no token and is blanked; a line feed
        // is kept yet has no token, which is why the next check names line ends apart.
        const bool inToken = std::any_of(tokens.list.begin(), tokens.list.end(),
                                         [](const Token& t) { return t.begin <= kAt && kAt < t.end; });
        const char kept = masked[static_cast<size_t>(kAt)];
        EXPECT_EQ(inToken, kept != ' ' && kept != '\n' && kept != '\r');
        if (byte != '#') {  // '#' hides the rest as a directive
            EXPECT_EQ(kept == ' ', IsBlankByte(byte));
        }
    }
}

// Five directives, three names. The parameter list is not part of B, a comment before a name is
// skipped, and a splice inside the word define does not hide it. Undefining D defines nothing, and
// a define without a name adds none.
TEST(SourceReading, TheNamesAFileDefinesAreItsMacros) {
    const carrier::Tokens tokens = carrier::Tokenize("#define A 1\n# define /**/ B(x) x\n#def\\\nine C\n#undef D\n#define\n");
    // The comparator is part of the set's type, so the expected set has to name the same one to be
    // comparable.
    EXPECT_EQ(tokens.macros.Words(), (std::set<std::string, std::less<>>{"A", "B", "C"}));
}

// Hidden spans come in text order and never overlap, whatever the bytes.
TEST(SourceReading, HiddenSpansAscendAndStayInTheText) {
    // The alphabet holds the bytes that open, close or continue raw strings, literals, comments
    // and directives, so even short texts mix them in odd ways.
    for (const std::string& source : RandomTexts("aR8u '\"()\\/*#?\n\r;x", 3000, 29, 777)) {
        const LexedSource lexed = LexSource(source, true);
        // End of the span before. Spans may touch, as the comparison allows equality, but may not
        // overlap or be empty. Since ends only grow, checking the last one against the text's size
        // covers them all.
        int32_t last = 0;
        for (const Span& span : lexed.hidden) {
            ASSERT_LE(last, span.begin) << source;
            ASSERT_LT(span.begin, span.end) << source;
            last = span.end;
        }
        ASSERT_LE(last, static_cast<int32_t>(source.size())) << source;
        // Tokens are checked only for being non-empty and ending inside the text, not for their
        // order.
        for (const Token& token : lexed.tokens) {
            ASSERT_LT(token.begin, token.end) << source;
            ASSERT_LE(token.end, static_cast<int32_t>(source.size())) << source;
        }
    }
}

// Passing both ends of each list makes lists of different length unequal and keeps the comparison
// from running past the shorter one.
bool SameSpans(const std::vector<Span>& a, const std::vector<Span>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Span& x, const Span& y) { return x.begin == y.begin && x.end == y.end; });
}
// Also compares the conditional flag, since the same range with a different flag would change
// whether a file is accepted.
bool SameDirectives(const std::vector<DirectiveSpan>& a, const std::vector<DirectiveSpan>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const DirectiveSpan& x, const DirectiveSpan& y) {
        return x.begin == y.begin && x.end == y.end && x.conditional == y.conditional;
    });
}

// The masking reads without tokens, passing plain code quickly; it must
// find what the reading with tokens finds.
TEST(SourceReading, WithAndWithoutTokensReadAlike) {
    std::vector<std::string> sources = RandomTexts("aR8u .1e+-'\"()\\/*#%:?=\n\r\t;x", 6000, 31, 4242);
    // The hand-made rows join the random texts because longer constructs, such as whole directive
    // names, can hardly come out of this alphabet.
    for (const ReadingCase& c : kReadingCases) sources.push_back(c.source);
    for (const std::string& source : sources) {
        // Everything except the token list itself must match. The span lists go through the
        // helpers above, the flags are compared directly, and the first source that differs ends
        // the test with its text printed.
        const LexedSource quick = LexSource(source, false);
        const LexedSource whole = LexSource(source, true);
        ASSERT_TRUE(SameSpans(quick.hidden, whole.hidden)) << source;
        ASSERT_TRUE(SameDirectives(quick.directives, whole.directives)) << source;
        ASSERT_EQ(quick.conditional, whole.conditional) << source;
        ASSERT_EQ(quick.uncertain, whole.uncertain) << source;
        ASSERT_EQ(quick.unclosed, whole.unclosed) << source;
        ASSERT_EQ(quick.hidesEnd, whole.hidesEnd) << source;
    }
}

// A text that would take time the square of its length if each raw string
// opener searched the rest of the text again.
TEST(SourceReading, RepeatedRawStringsAreReadOnce) {
    // A piece to be repeated, and whether a text made of it can be read in more than one way.
    struct Repeated {
        std::string piece;
        bool uncertain;
    };
    // The first piece opens a raw string that nothing closes, as no ')' ever follows. In the
    // second, the quote inside the brackets ends the string early for C, so the languages
    // disagree. The third is read alike by both and is therefore certain.
    for (const Repeated& r : {Repeated{"R\"a(", true}, Repeated{"R\"(a\"b)\" ", true}, Repeated{"R\"(x)\" ", false}}) {
        // Grows to at least four million bytes. With the four-byte first piece that is a million
        // openers; were each to search the remaining text, about two million million bytes would
        // be read. No time is asserted, so a return to that behaviour shows as a test that does
        // not finish in reasonable time.
        std::string text;
        while (text.size() < 4'000'000) text += r.piece;
        const LexedSource lexed = LexSource(text, false);
        EXPECT_EQ(lexed.uncertain, r.uncertain) << r.piece;
        EXPECT_FALSE(lexed.hidden.empty()) << r.piece;
    }
}

// Answers whether a directive starts at or after from and before to. With starts at 3 and 10, the
// range 0 to 3 misses because its end is excluded, while 3 to 4 hits because its beginning is
// included.
TEST(DirectiveBetween, AskedOfHalfOpenRanges) {
    const std::vector<int32_t> starts = {3, 10};
    struct BetweenCase {
        int32_t from;
        int32_t to;
        bool expected;
    };
    // Boundary values on both sides of each start. An empty range (3 to 3) and a reversed one (9
    // to 3) must both give false, though the reversed one has a start at its upper bound.
    const std::vector<BetweenCase> cases = {
        {0, 3, false}, {0, 4, true}, {3, 3, false}, {3, 4, true},    {4, 10, false},
        {4, 11, true}, {10, 11, true}, {11, 99, false}, {9, 3, false},
    };
    for (const BetweenCase& c : cases)
        EXPECT_EQ(DirectiveBetween(starts, c.from, c.to), c.expected) << c.from << ".." << c.to;
    // An empty list must not be read from at all.
    EXPECT_FALSE(DirectiveBetween({}, 0, 100));
}

}  // namespace
}  // namespace tessel
