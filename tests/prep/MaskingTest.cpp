#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prep/Masking.h"

namespace tessel {
namespace {

using namespace std::string_literals;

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
    {"escaped apostrophe closes, the next opens", "c='\\'';d"s, "c=' ''  \0"s},
    {"string hides a comment opener", "s=\"a/*b\";"s, "s=\"    \";\0"s},
    {"escaped double quote closes the string", "s=\"\\\"\";x"s, "s=\" \"\"  \0"s},
    {"unterminated string runs to the end", "s=\"ab\ncd"s, "s=\"     \0"s},
    {"unterminated literal at the last byte", "x'"s, "x'\0"s},
    {"splice LF", "a\\\nb"s, "a  b\0"s},
    {"splice CR LF", "a\\\r\nb"s, "a   b\0"s},
    {"splice LF CR", "a\\\n\rb"s, "a   b\0"s},
    {"splice takes one LF of two", "a\\\n\nb"s, "a  \nb\0"s},
    {"splice lone CR", "a\\\rb"s, "a  b\0"s},
    {"backslash elsewhere stays", "a\\b\\"s, "a\\b\\\0"s},
    {"block comment over lines", "a/*x\ny*/b"s, "a       b\0"s},
    {"block comment star slash overlap", "/*/ x */y"s, "        y\0"s},
    {"unterminated block comment blanks position n", "a/*xy"s, "a     "s},
    {"unterminated block comment of three bytes", "a/*x"s, "a    "s},
    {"opener in the last two bytes", "a/*"s, "a   "s},
    {"only an opener", "/*"s, "   "s},
    {"line comment keeps its LF", "a//b\\\nc"s, "a    \nc\0"s},
    {"line comment keeps its CR LF", "//x\r\ny"s, "   \r\ny\0"s},
    {"line comment at the end", "a//b"s, "a   \0"s},
    {"lone slash", "a/"s, "a/\0"s},
    {"comment opener inside a comment", "/* /* */x"s, "        x\0"s},
    {"quote inside a comment", "/*'*/'a'"s, "     ' '\0"s},
    {"directive to its line end", "#include <a.h>\nint x;"s, "              \nint x;\0"s},
    {"directive anywhere on a line", "x; #define A 1\ny"s, "x;            \ny\0"s},
    {"quote inside a directive", "#error don't\nx"s, "            \nx\0"s},
    {"directive with CR LF", "#pragma once\r\nx"s, "            \r\nx\0"s},
    // The backslash of a path joins the next line to the directive.
    {"backslash inside a directive line", "#include \"a\\b.h\"\nint x;\ny"s,
     std::string(23, ' ') + "\ny\0"s},
    // The byte after a joined line end is passed over: the empty LF line does
    // not end the directive, the CR LF one does.
    {"continued directive, empty LF line", "#define A \\\n\nint x;\nz"s,
     std::string(19, ' ') + "\nz\0"s},
    {"continued directive, empty CR LF line", "#define A \\\r\n\r\nint x;\r\nz"s,
     std::string(14, ' ') + "\nint x;\r\nz\0"s},
    {"continued directive goes on", "#define A \\\n  B\nx"s, std::string(15, ' ') + "\nx\0"s},
    {"directive ends in a backslash without line end", "#x \\ab"s, std::string(7, ' ')},
    {"splice consumes the last line end", "#a\\\n"s, std::string(5, ' ')},
    {"directive of a lone hash", "#"s, " \0"s},
    {"hash then line end", "#\nx"s, " \nx\0"s},
};

TEST(MaskText, MasksEachConstructByteForByte) {
    for (const MaskCase& c : kMaskCases) {
        bool accepted = false;
        const std::string masked = MaskText(c.source, accepted);
        EXPECT_EQ(masked, c.masked) << c.what;
        EXPECT_TRUE(accepted) << c.what;
    }
}

TEST(MaskText, RejectsConditionalDirectivesRightAfterHash) {
    struct RejectCase {
        std::string source;
        bool accepted;
    };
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
        {"# ifdef X\n", true},
        {"#\tifdef X\n", true},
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
        bool accepted = !c.accepted;
        const std::string masked = MaskText(c.source, accepted);
        EXPECT_EQ(accepted, c.accepted) << c.source;
        EXPECT_EQ(masked.size(), c.source.size() + 1) << c.source;
    }
}

TEST(MaskText, OnlyEverWritesBlanksAndKeepsTheLength) {
    // Pseudo-random texts over the bytes that open or close a region.
    const std::string alphabet = "ab #/*\\'\"\n\r\t\v;if";
    uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::string source;
        const int length = round % 23;
        for (int k = 0; k < length; ++k) {
            seed = seed * 1103515245u + 12345u;
            source += alphabet[(seed >> 16) % alphabet.size()];
        }
        bool accepted = true;
        const std::string masked = MaskText(source, accepted);
        ASSERT_EQ(masked.size(), source.size() + 1) << source;
        for (size_t k = 0; k < source.size(); ++k)
            ASSERT_TRUE(masked[k] == source[k] || masked[k] == ' ') << source << " at " << k;
        ASSERT_TRUE(masked.back() == '\0' || masked.back() == ' ') << source;
    }
}

TEST(SkipLineEnd, TakesOnePairOfDifferentLineEndBytes) {
    struct LineEndCase {
        std::string buffer;
        int32_t length;
        int32_t k;
        int32_t expected;
    };
    const std::vector<LineEndCase> cases = {
        {"\r\n", 2, 0, 2}, {"\n\r", 2, 0, 2}, {"\r\r", 2, 0, 1}, {"\n\n", 2, 0, 1},
        {"\rx", 2, 0, 1},  {"\n", 1, 0, 1},   {"\r\n", 1, 0, 1}, {"x\n\r", 3, 1, 3},
    };
    for (const LineEndCase& c : cases)
        EXPECT_EQ(SkipLineEnd(c.buffer, c.length, c.k), c.expected)
            << ::testing::PrintToString(c.buffer) << " length " << c.length;
}

TEST(StartsWithWord, IsAPrefixTestInsideTheText) {
    EXPECT_TRUE(StartsWithWord("#ifdef", 6, 1, "if"));
    EXPECT_TRUE(StartsWithWord("#ifdef", 6, 1, "ifdef"));
    EXPECT_TRUE(StartsWithWord("#if", 3, 1, "if"));
    EXPECT_FALSE(StartsWithWord("#if", 2, 1, "if"));  // the f lies past length
    EXPECT_FALSE(StartsWithWord("#i", 2, 1, "if"));
    EXPECT_FALSE(StartsWithWord("# if", 4, 1, "if"));
    EXPECT_FALSE(StartsWithWord("#IF", 3, 1, "if"));
    EXPECT_FALSE(StartsWithWord("#", 1, 1, "if"));
}

TEST(MaskSource, MasksTheSourceBytesAndRewindsTheCursor) {
    FileState state;
    state.SourceBytes = "int a; /* x */\r\n";
    state.CurLex = Tlexemma{7, "old"};
    EXPECT_TRUE(MaskSource(state));
    EXPECT_EQ(state.SourceText, "int a;        \r\n\0"s);
    EXPECT_EQ(state.SourceLength, 17);
    EXPECT_EQ(state.CurLex, (Tlexemma{0, ""}));

    state.SourceBytes = "#ifdef X\nint b;\n#endif\n";
    EXPECT_FALSE(MaskSource(state));
    EXPECT_EQ(state.SourceText, std::string(8, ' ') + "\nint b;\n      \n\0"s);

    state.SourceBytes.clear();
    EXPECT_TRUE(MaskSource(state));
    EXPECT_EQ(state.SourceText, "\0"s);
    EXPECT_EQ(state.SourceLength, 1);
}

}  // namespace
}  // namespace tessel
