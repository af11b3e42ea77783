/*
 * Checks the masked copy of a source byte by byte: insides of literals, comments and directives
 * turn into blanks while all other code keeps its position. MaskText is tested first, with a table
 * of exact results, a table for the accepted flag and random texts for the general rules.
 * MaskSource is then tested on a FileState, where it takes SourceBytes, fills SourceText and
 * SourceLength, and resets the lexer's cursor. Throughout, the result is one byte longer than the
 * source, and rejected sources are masked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prep/Masking.h"
#include "prep/RandomTexts.h"

namespace tessel {
namespace {

using namespace std::string_literals;

// One source and its exact masked form; none of the rows holds a conditional directive, so all of
// them must be accepted.
struct MaskCase {
    const char* what;
    std::string source;
    std::string masked;  // all n + 1 bytes
};

// Every expected copy is worked out by hand from the masking rules.
const std::vector<MaskCase> kMaskCases = {
    {"empty file", ""s, "\0"s},
    {"controls become blanks", "a\tb\vc\fd\ae\bf"s, "a b c d e f\0"s},
    {"other control and high bytes stay", "\x01\x06\x0e\x1f\x7f\x80\xff"s,
     "\x01\x06\x0e\x1f\x7f\x80\xff\0"s},
    {"line ends stay outside regions", "a\r\nb\rc\nd\n\r"s, "a\r\nb\rc\nd\n\r\0"s},
    {"character literal", "x='a';"s, "x=' ';\0"s},
    {"escaped apostrophe stays inside", "c='\\'';d"s, "c='  ';d\0"s},
    {"string hides a comment opener", "s=\"a/*b\";"s, "s=\"    \";\0"s},
    {"escaped double quote stays inside", "s=\"\\\"\";x"s, "s=\"  \";x\0"s},
    {"unterminated string ends at its line end", "s=\"ab\ncd"s, "s=\"  \ncd\0"s},
    {"unterminated literal at the last byte", "x'"s, "x'\0"s},
    {"splice LF", "a; \\\nb"s, "a;   b\0"s},
    {"splice CR LF", "a; \\\r\nb"s, "a;    b\0"s},
    {"splice LF, then a CR of its own", "a;\\\n\rb"s, "a;  \rb\0"s},
    {"splice takes one LF of two", "a;\\\n\nb"s, "a;  \nb\0"s},
    {"splice lone CR", "a; \\\rb"s, "a;   b\0"s},
    {"backslash elsewhere stays", "a\\b\\"s, "a\\b\\\0"s},
    {"block comment over lines", "a/*x\ny*/b"s, "a       b\0"s},
    {"block comment star slash overlap", "/*/ x */y"s, "        y\0"s},
    {"unterminated block comment blanks position n", "a/*xy"s, "a     "s},
    {"unterminated block comment of three bytes", "a/*x"s, "a    "s},
    {"opener in the last two bytes", "a/*"s, "a   "s},
    {"only an opener", "/*"s, "   "s},
    {"line comment keeps its LF", "a//b\nc"s, "a   \nc\0"s},
    {"line comment ending in a splice goes on", "a//b\\\nc\nd"s, "a      \nd\0"s},
    {"line comment keeps its CR LF", "//x\r\ny"s, "   \r\ny\0"s},
    {"line comment at the end", "a//b"s, "a   \0"s},
    {"lone slash", "a/"s, "a/\0"s},
    {"comment opener inside a comment", "/* /* */x"s, "        x\0"s},
    {"quote inside a comment", "/*'*/'a'"s, "     ' '\0"s},
    {"directive to its line end", "#include <a.h>\nint x;"s, "              \nint x;\0"s},
    // Later on a line a '#' is a stray sign: see the lexer's table.
    {"directive after a comment on its line", "/* c */ #define A 1\ny"s, std::string(19, ' ') + "\ny\0"s},
    {"quote inside a directive", "#error don't\nx"s, "            \nx\0"s},
    {"directive with CR LF", "#pragma once\r\nx"s, "            \r\nx\0"s},
    // Only a backslash right before a line end joins the next line.
    {"backslash inside a directive line", "#include \"a\\b.h\"\nint x;\ny"s,
     std::string(16, ' ') + "\nint x;\ny\0"s},
    // An empty line after a continued one ends the directive.
    {"continued directive, empty LF line", "#define A \\\n\nint x;\nz"s,
     std::string(12, ' ') + "\nint x;\nz\0"s},
    {"continued directive, empty CR LF line", "#define A \\\r\n\r\nint x;\r\nz"s,
     std::string(13, ' ') + "\r\nint x;\r\nz\0"s},
    {"continued directive goes on", "#define A \\\n  B\nx"s, std::string(15, ' ') + "\nx\0"s},
    {"directive ends in a backslash without line end", "#x \\ab"s, std::string(6, ' ') + "\0"s},
    {"splice consumes the last line end", "#a\\\n"s, std::string(5, ' ')},
    {"directive of a lone hash", "#"s, " \0"s},
    {"hash then line end", "#\nx"s, " \nx\0"s},
};

TEST(MaskText, MasksEachConstructByteForByte) {
    for (const MaskCase& c : kMaskCases) {
        // Starts as the wrong answer, so the check below also proves that MaskText sets the flag.
        // Even rows with unclosed literals or comments must come out accepted.
        bool accepted = false;
        const std::string masked = MaskText(c.source, accepted);
        EXPECT_EQ(masked, c.masked) << c.what;
        EXPECT_TRUE(accepted) << c.what;
    }
}

TEST(MaskText, RejectsConditionalDirectives) {
    // Here only the verdict is spelled out; of the masked text just the length is checked.
    struct RejectCase {
        std::string source;
        bool accepted;
    };
    // The word after the hash decides, once blanks, comments and splices between or inside are
    // passed over: an 'i' and an 'f' on either side of a splice still make a conditional. A hash
    // inside a literal, a comment or a continued directive does not count, and "#i" is too short
    // to match.
    const std::vector<RejectCase> cases = {
        {"#if X\n", false},
        {"#ifdef X\n", false},
        {"#ifndef X\n", false},
        {"#elif X\n", false},
        {"#else\n", false},
        {"#endif\n", false},
        {"#iffy\n", false},  // a pure prefix test
        {"int a; #if\n", false},
        {"#if", false},
        {"#include <a>\n#endif", false},
        {"# ifdef X\n", false},
        {"#\tifdef X\n", false},
        {"#  endif\n", false},
        {"# /* c */ else\n", false},
        {"#i\\\nf X\n", false},
        {"/* c */ #if X\n", false},
        {"int a; // #if\n", true},
        {"#include <a>\n", true},
        {"#define X 1\n", true},
        {"#pragma once\n", true},
        {"#i", true},
        {"#", true},
        {"\"#if\"\n", true},
        {"'#if'\n", true},
        {"/* #if */\n", true},
        {"// #if\n", true},
        {"#define A \\\n#if\n", true},  // blanked as part of the continued line
        {"x # define y\n#endif\n", false},
    };
    for (const RejectCase& c : cases) {
        // Begins as the opposite of the expected value, so a flag left unset fails in either
        // direction.
        bool accepted = !c.accepted;
        const std::string masked = MaskText(c.source, accepted);
        EXPECT_EQ(accepted, c.accepted) << c.source;
        // Rejection does not cut the work short: the copy has its full length either way.
        EXPECT_EQ(masked.size(), c.source.size() + 1) << c.source;
    }
}

TEST(MaskText, OnlyEverWritesBlanksAndKeepsTheLength) {
    // Pseudo-random texts over the bytes that open or close a region.
    for (const std::string& source : RandomTexts("ab #/*\\'\"\n\r\t\v;if", 2000, 23, 12345)) {
        bool accepted = true;
        const std::string masked = MaskText(source, accepted);
        ASSERT_EQ(masked.size(), source.size() + 1) << source;
        // Covers the n source bytes; the extra last byte has no counterpart in the source and is
        // checked on its own after the loop.
        for (size_t k = 0; k < source.size(); ++k)
            ASSERT_TRUE(masked[k] == source[k] || masked[k] == ' ') << source << " at " << k;
        ASSERT_TRUE(masked.back() == '\0' || masked.back() == ' ') << source;
    }
}

TEST(MaskSource, MasksTheSourceBytesAndRewindsTheCursor) {
    FileState state;
    state.SourceBytes = "int a; /* x */\r\n";
    // A stale position and text, so that the reset to 0 and an empty lexeme is visible.
    state.CurLex = Tlexemma{7, "old"};
    EXPECT_TRUE(MaskSource(state));
    EXPECT_EQ(state.SourceText, "int a;        \r\n\0"s);
    // The source has 16 bytes: 7 up to the comment, 7 for the comment and 2 for CR LF. The length
    // counts the closing byte as well, hence 17.
    EXPECT_EQ(state.SourceLength, 17);
    EXPECT_EQ(state.CurLex, (Tlexemma{0, ""}));

    // The same state is used again without clearing, so the new text must replace the old one
    // completely. The source is rejected, yet its masked text is still stored, with eight blanks
    // for "#ifdef X" and six for "#endif".
    state.SourceBytes = "#ifdef X\nint b;\n#endif\n";
    EXPECT_FALSE(MaskSource(state));
    EXPECT_EQ(state.SourceText, std::string(8, ' ') + "\nint b;\n      \n\0"s);

    // With no source bytes the copy still has its closing zero byte, so the length is 1 and never
    // 0.
    state.SourceBytes.clear();
    EXPECT_TRUE(MaskSource(state));
    EXPECT_EQ(state.SourceText, "\0"s);
    EXPECT_EQ(state.SourceLength, 1);
}

}  // namespace
}  // namespace tessel
