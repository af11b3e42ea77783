/*
 * Pins down how source text is cut into words and signs, and where each reader leaves the lexeme.
 * A position is the offset just behind what was read, so successive calls on one lexeme walk
 * through the text. ReadAll combines the word and sign readers in the order a parser uses, and the
 * table test compares its whole result. The other tests call single helpers for blanks, numbers,
 * literals and word characters, mostly at their edges: end of text, failed reads and unclosed
 * quotes.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "parser/Scanner.h"

namespace tessel {
namespace {

using namespace std::string_literals;
using Lexemes = std::vector<std::pair<std::string, int32_t>>;

// The usual parser step: a word, or when there is none a sign; until the end.
Lexemes ReadAll(std::string_view source) {
    Lexemes lexemes;
    Tlexemma lexeme;
    // Each successful pass consumes at least one character, so size + 1 passes are enough, the
    // last one for the empty read. The bound also ends the loop if a reader stops advancing.
    for (size_t guard = 0; guard <= source.size(); ++guard) {
        ReadWord(source, lexeme);
        if (lexeme.text.empty()) ReadSign(source, lexeme);
        if (lexeme.text.empty()) break;
        lexemes.emplace_back(lexeme.text, lexeme.position);
    }
    return lexemes;
}

// Several compound operators are reduced to "=" but keep their full width: "x+=1" gives "=" ending
// at 3. Others stay split, as "-=" into "-" and "=", or "<<=" into "<<" and "=". Doubling is not
// uniform either: "||" and "++" are one sign, "&&" and "--" are two. An escaped quote is passed
// over like a blank, while a backslash before anything else is a sign. Bytes outside ASCII and the
// null character are signs of their own.
TEST(Scanner, ReadsWordsAndSignsWithTheirEndPositions) {
    struct ScanCase {
        std::string source;
        Lexemes expected;
    };
    const std::vector<ScanCase> cases = {
        {"x+=1", {{"x", 1}, {"=", 3}, {"1", 4}}},
        {"a<=b", {{"a", 1}, {"=", 3}, {"b", 4}}},
        {"a!=b", {{"a", 1}, {"=", 3}, {"b", 4}}},
        {"a>=b%=c^=d", {{"a", 1}, {"=", 3}, {"b", 4}, {"=", 6}, {"c", 7}, {"=", 9}, {"d", 10}}},
        {"a==b", {{"a", 1}, {"==", 3}, {"b", 4}}},
        {"x-=1", {{"x", 1}, {"-", 2}, {"=", 3}, {"1", 4}}},
        {"i--", {{"i", 1}, {"-", 2}, {"-", 3}}},
        {"p->q", {{"p", 1}, {"->", 3}, {"q", 4}}},
        {"a&&b", {{"a", 1}, {"&", 2}, {"&", 3}, {"b", 4}}},
        {"a||b", {{"a", 1}, {"||", 3}, {"b", 4}}},
        {"a<<=b", {{"a", 1}, {"<<", 3}, {"=", 4}, {"b", 5}}},
        {"a>>b++", {{"a", 1}, {">>", 3}, {"b", 4}, {"++", 6}}},
        {"a%%b//c", {{"a", 1}, {"%%", 3}, {"b", 4}, {"//", 6}, {"c", 7}}},
        {"a**b^^c", {{"a", 1}, {"*", 2}, {"*", 3}, {"b", 4}, {"^", 5}, {"^", 6}, {"c", 7}}},
        {"std::cout", {{"std", 3}, {"::", 5}, {"cout", 9}}},
        {"x:y", {{"x", 1}, {":", 2}, {"y", 3}}},
        {"3.14 obj.field ... 1.5e", {{"3.14", 4}, {"obj.field", 14}, {"...", 18}, {"1.5e", 23}}},
        {"\\\"a", {{"a", 3}}},
        {"\\\" \\\"  a", {{"a", 8}}},
        {"\\ \\x\\", {{"\\", 1}, {"\\", 3}, {"x", 4}, {"\\", 5}}},
        {"a\0"s, {{"a", 1}, {"\0"s, 2}}},
        {"  a \t\r\n", {{"a", 3}}},
        {"\f\v", {{"\f", 1}, {"\v", 2}}},
        {"\xff\x80x", {{"\xff", 1}, {"\x80", 2}, {"x", 3}}},
        {"(a[1]);#", {{"(", 1}, {"a", 2}, {"[", 3}, {"1", 4}, {"]", 5}, {")", 6}, {";", 7}, {"#", 8}}},
        {"=", {{"=", 1}}},
        {"-", {{"-", 1}}},
        {"", {}},
    };
    for (const ScanCase& c : cases)
        EXPECT_EQ(ReadAll(c.source), c.expected) << ::testing::PrintToString(c.source);
}

// ReadSign does not group letters, so a caller that expects a name must try ReadWord first. The
// closing ">>" comes as one sign even where it ends two template lists, which code counting angle
// brackets has to allow for.
TEST(Scanner, ReadSignReadsWordsOneLetterAtATime) {
    const std::string source = "vector<vector<int>>";
    Tlexemma lexeme;
    ReadWord(source, lexeme);
    std::vector<std::string> signs;
    for (ReadSign(source, lexeme); !lexeme.text.empty(); ReadSign(source, lexeme))
        signs.emplace_back(lexeme.text);
    const std::vector<std::string> expected = {"<", "v", "e", "c", "t", "o", "r", "<",
                                               "i", "n", "t", ">>"};
    EXPECT_EQ(signs, expected);
    EXPECT_EQ(lexeme.position, 19);
}

// After ReadSign has taken the first letter of a word, this moves to the word's end: in "abc+d"
// from 1 to 3. After a sign such as "(" it must stay where it is.
TEST(Scanner, PassRestOfWordEndsWhereReadingTheLettersWould) {
    for (const std::string source : {"abc+d", "x", "a1.b_2 c", "e+5", "(ab)", " w;", "1e+5"}) {
        Tlexemma bySign;
        ReadSign(source, bySign);
        Tlexemma passed = bySign;
        PassRestOfWord(source, passed);
        // The letters of a word are signs of their own; they end at a non-letter.
        while (bySign.position < static_cast<int32_t>(source.size()) &&
               IsWordChar(static_cast<unsigned char>(source[static_cast<size_t>(bySign.position)])) &&
               IsWordChar(static_cast<unsigned char>(bySign.text[0])))
            ReadSign(source, bySign);
        EXPECT_EQ(passed, bySign) << source;
    }
}

TEST(Scanner, AFailedReadLeavesTheLexemeOnTheNextNonBlank) {
    const std::string source = "  ; ";
    // The old text shows that a failed read clears it. The ";" itself stays unread, so ReadSign
    // can take it from here.
    Tlexemma lexeme{0, "old"};
    ReadWord(source, lexeme);
    EXPECT_EQ(lexeme.text, "");
    EXPECT_EQ(lexeme.position, 2);

    // Only blanks left: both readers end at the end of the text, empty.
    Tlexemma atEnd{3, "old"};
    ReadWord(source, atEnd);
    EXPECT_EQ(atEnd.text, "");
    EXPECT_EQ(atEnd.position, 4);
    // Set up again, because the word reader has already moved this lexeme to the end.
    atEnd = Tlexemma{3, "old"};
    ReadSign(source, atEnd);
    EXPECT_EQ(atEnd.text, "");
    EXPECT_EQ(atEnd.position, 4);
}

// Form feed, vertical tab and the null character are not blanks. A start beyond the text is
// brought back to its length, so 9 becomes 2 for "ab".
TEST(Scanner, SkipSpacesSkipsExactlyTheFourBlanks) {
    EXPECT_EQ(SkipSpaces(" \t\r\nx", 0), 4);
    EXPECT_EQ(SkipSpaces("x  ", 1), 3);
    EXPECT_EQ(SkipSpaces("\f", 0), 0);
    EXPECT_EQ(SkipSpaces("\v", 0), 0);
    EXPECT_EQ(SkipSpaces("\0"s, 0), 0);
    EXPECT_EQ(SkipSpaces("ab", 9), 2);
}

TEST(Scanner, WordCharactersAreLettersDigitsUnderscoreAndFullStop) {
    std::string words;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
    for (int c = 0; c < 256; ++c)
        if (IsWordChar(static_cast<unsigned char>(c))) words += static_cast<char>(c);
    EXPECT_EQ(words, ".0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
}

// An exponent is taken only after a full stop: "1.5e-3f;" is skipped up to 7, but "1e5;" only up
// to 1. A digit or suffix that is the last character of the text is not taken, so "7" fails and
// "10L" ends at 2. A failure leaves the position alone, even in front of blanks, and the lexeme's
// text is never changed.
TEST(Scanner, SkipNumberTakesTheNumberOnly) {
    struct NumberCase {
        std::string source;
        bool skipped;
        int32_t position;
    };
    const std::vector<NumberCase> cases = {
        {"0x1Fu;", true, 5},   {"10L", true, 2},     {"1.5e-3f;", true, 7}, {".5;", true, 2},
        {"7", false, 0},       {"x1", false, 0},     {"  12;", true, 4},    {"1e5;", true, 1},
        {"9xff;", true, 4},    {"0XaBlU;", true, 6}, {"1.5", true, 2},      {"3.e+;", true, 4},
        {"2.5E+1;", true, 6},  {".x;", false, 0},    {"..5", false, 0},     {"1.", true, 2},
        {"12.34.5;", true, 5}, {"  7", false, 0},    {"", false, 0},        {"-1;", false, 0},
    };
    for (const NumberCase& c : cases) {
        Tlexemma lexeme{0, "keep"};
        EXPECT_EQ(SkipNumber(c.source, lexeme), c.skipped) << c.source;
        EXPECT_EQ(lexeme.position, c.position) << c.source;
        EXPECT_EQ(lexeme.text, "keep") << c.source;
    }
}

// Only a text of exactly one quote starts a literal; for "x" or two quotes the lexeme stays and
// the kind is cleared. Strings pass over an escaped quote, so the sixth row ends at 6 and not at
// 4.
TEST(Scanner, SkipLiteralEndsOnTheClosingQuoteOrAtTheEnd) {
    // Plain pointers and numbers, so the table needs no constructor calls.
    struct LiteralCase {
        const char* source;
        int32_t startPosition;
        const char* startText;
        const char* kind;
        int32_t endPosition;
        // A closing quote here means the literal was complete. Unclosed ones end with the text,
        // either empty or, for "'ab", on the last sign read.
        const char* endText;
    };
    const LiteralCase cases[] = {
        {"' ';", 1, "'", "'symbol'", 3, "'"},
        {"'\\';", 1, "'", "'symbol'", 3, "'"},  // no escapes in a character literal
        {"'   ", 1, "'", "'symbol'", 4, ""},
        {"'ab", 1, "'", "'symbol'", 3, "b"},
        {"\"  \" x", 1, "\"", "\"string\"", 4, "\""},
        {"\" \\\" \" x", 1, "\"", "\"string\"", 6, "\""},
        {"\" ab", 1, "\"", "\"string\"", 4, ""},
        {"x'", 1, "x", "", 1, "x"},
        {"''", 2, "''", "", 2, "''"},
    };
    for (const LiteralCase& c : cases) {
        Tlexemma lexeme{c.startPosition, c.startText};
        std::string kind = "old";
        SkipLiteral(c.source, lexeme, kind);
        EXPECT_EQ(kind, c.kind) << c.source;
        EXPECT_EQ(lexeme.text, c.endText) << c.source;
        EXPECT_EQ(lexeme.position, c.endPosition) << c.source;
    }
}

}  // namespace
}  // namespace tessel
