/*
 * Feeds short C and C++ texts to the keyword recognizers and compares where they leave the lexeme,
 * what they return and what they record. Each text enters the shared state through Load, which
 * also empties the trace list and resets the nesting depth, so it has to run before a lexeme is
 * read or a recognizer is called. The table tests then compare the lexeme's text and the source
 * left after its position. The later tests use very deep nesting and pseudo-random mixes of
 * tokens, where it matters that calls end, stay inside the text and give the nesting depth back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/KeywordConstructs.h"
#include "parser/MaskedTextTest.h"
#include "parser/TypeScanner.h"

namespace tessel {
namespace {

using Traces = std::vector<std::string>;
using KeywordConstructs = testing::MaskedTextTest;

// The tables expect a mark of 1, of -1 or no change, so a start value that is neither shows
// whether the call wrote to the mark at all.
constexpr int kUntouchedMark = 7;

// One text with the full outcome of a single call. For "return; z" that is: handled, mark -1, text
// ";" and rest " z".
struct ConstructCase {
    std::string source;  // starts with the word handed over
    // In the rows with false, lexeme and mark come back as they were, so the caller can go on from
    // the same word. A trace may still have been added, as for "struct point p;".
    bool handled;
    // A nested construct can decide the mark: "if (a) x = 1; z" gives -1, but "if (a) do { } z"
    // gives 1, the same as a plain "do {".
    int mark;
    std::string text;  // of the lexeme afterwards
    // Shows whether a brace was consumed. "if (a) { x = 1; }" stops in front of it, with an empty
    // text, while "namespace N { int x; }" stops behind it.
    std::string rest;  // the text after the lexeme's position
    // Compared whole and in order. An unnamed struct is recorded with an empty name, so "struct {
    // int x; } s;" leaves "struct" and then "Struct ".
    Traces traces;
};

// Unclosed texts belong to the contract: "struct s { int a;" counts as handled and ends with the
// text. In the extern row with a quoted "}", that brace must be passed as part of a literal, or
// the block would seem to end too early.
TEST_F(KeywordConstructs, HandlesEachConstructAsFarAsCallersNeed) {
    const std::vector<ConstructCase> cases = {
        {"enum color { red, green }; x", true, kUntouchedMark, ";", " x", {"enum"}},
        {"enum e { a = (1;2) }; x", true, kUntouchedMark, ";", " x", {"enum"}},
        {"enum e { a", true, kUntouchedMark, "a", "", {"enum"}},
        {"class node; x", false, kUntouchedMark, "class", " node; x", {"class"}},
        {"class node { int a; }; x", true, kUntouchedMark, ";", " x", {"class"}},
        {"class c { void f(); }; x", true, kUntouchedMark, ";", " x", {"class"}},
        {"class c", false, kUntouchedMark, "class", " c", {"class"}},
        {"struct point p;", false, kUntouchedMark, "struct", " point p;", {"struct"}},
        {"struct point { int x; } a, b; z", true, kUntouchedMark, ";", " z",
         {"struct", "Struct point"}},
        {"struct { int x; } s;", true, kUntouchedMark, ";", "", {"struct", "Struct "}},
        {"struct s { int a; }; z", true, kUntouchedMark, ";", " z", {"struct", "Struct s"}},
        {"struct d : public b { }; z", true, kUntouchedMark, ";", " z", {"struct", "Struct d"}},
        {"struct d : ns::b { };", false, kUntouchedMark, "struct", " d : ns::b { };", {"struct"}},
        {"struct s { int a;", true, kUntouchedMark, "", "", {"struct", "Struct s"}},
        {"typedef struct { int a; } t;", true, kUntouchedMark, ";", " } t;", {}},
        {"typedef int t", true, kUntouchedMark, "t", "", {}},
        {"using namespace std;", true, kUntouchedMark, "using", " namespace std;", {}},
        {"namespace N { int x; }", true, kUntouchedMark, "{", " int x; }", {}},
        {"namespace { int x; }", true, kUntouchedMark, "{", " int x; }", {}},
        {"extern int count;", true, kUntouchedMark, "int", " int count;", {}},
        {"extern \" \" { int f(); } z", true, kUntouchedMark, "}", " z", {}},
        {"extern \"}\" { int f(); } z", true, kUntouchedMark, "}", " z", {}},
        {"return \";\" + x; z", true, -1, ";", " z", {}},
        {"return; z", true, -1, ";", " z", {}},
        {"throw e; z", true, -1, ";", " z", {}},
        {"return x", true, -1, "x", "", {}},
        {"do {", true, 1, "do", " {", {}},
        {"try {", true, 1, "try", " {", {}},
        {"catch (E& e) { }", true, 1, ")", " { }", {}},
        {"catch ((a)(b)) c", true, 1, ")", " c", {}},
        {"asm x;", true, 1, "x", ";", {}},
        {"asm (", true, 1, "(", "", {}},
        {"if (a) x = 1; z", true, -1, ";", " z", {}},
        {"if (a) { x = 1; }", true, -1, "", "{ x = 1; }", {}},
        {"if (a) return; z", true, -1, ";", " z", {}},
        {"if (a) do { } z", true, 1, "do", " { } z", {}},
        {"while (x) if (y) z = 1; w", true, -1, ";", " w", {}},
        {"for (i = 0; i < n; i++) s = s + i; z", true, -1, ";", " z", {}},
        {"switch (c) { }", true, -1, "", "{ }", {}},
        {"if (a) x = 1 } z", true, -1, "1", " } z", {}},
        {"else if (b) y = 2;", true, -1, "else", " if (b) y = 2;", {}},
        {"else { }", true, -1, "else", " { }", {}},
        {"else y = 2; z", true, -1, ";", " z", {}},
        {"template <class t> t max(t a, t b) { return a; } z", true, kUntouchedMark, "}", " z",
         {}},
        {"template <class t> t max(t a, t b) { { } }; z", true, kUntouchedMark, ";", " z", {}},
        {"template <class t> class X; z", true, kUntouchedMark, ";", " z", {}},
        {"template <class t", true, kUntouchedMark, "t", "", {}},
        {"template <class t> void f() { ", true, kUntouchedMark, "}", "", {}},
        {"x", false, kUntouchedMark, "x", "", {}},
        {"int x;", false, kUntouchedMark, "int", " x;", {}},
        {"Enum e { a };", false, kUntouchedMark, "Enum", " e { a };", {}},
        {"ifx (a) b;", false, kUntouchedMark, "ifx", " (a) b;", {}},
    };
    for (const ConstructCase& c : cases) {
        Load(c.source);
        // The recognizer judges the lexeme it is given, so the first word has to be read
        // beforehand.
        Tlexemma lexeme = FirstLexeme();
        int mark = kUntouchedMark;
        EXPECT_EQ(HandleKeywordConstruct(state, lexeme, mark), c.handled) << c.source;
        EXPECT_EQ(mark, c.mark) << c.source;
        EXPECT_EQ(lexeme.text, c.text) << c.source;
        // Rest cuts the source with substr, which throws for a position beyond the end, so a
        // lexeme that ran out of the text fails here too.
        EXPECT_EQ(Rest(lexeme), c.rest) << c.source;
        EXPECT_EQ(state.TraceList, c.traces) << c.source;
        // Handled or not, a call has to undo every level it entered; otherwise the depth would add
        // up over a long source.
        EXPECT_EQ(state.NestingDepth, 0) << c.source;
    }
}

// An empty lexeme text, as a failed read leaves it, must be turned down without reading on to the
// "x" at position 2.
TEST_F(KeywordConstructs, TheEmptyTextIsNoConstruct) {
    Load("  x");
    Tlexemma lexeme{2, ""};
    int mark = kUntouchedMark;
    EXPECT_FALSE(HandleKeywordConstruct(state, lexeme, mark));
    EXPECT_EQ(lexeme.position, 2);
    EXPECT_EQ(mark, kUntouchedMark);
}

struct SkipCase {
    std::string source;
    std::string text;
    std::string rest;
    Traces traces;
};

// The target is consumed, but a brace or construct that stops the skip stays unread, with the
// lexeme on the word before it. In "a enum { b } ; c" it ends on "a", although "enum" was
// recognized and left its trace. Without a target the skip ends with the text: "a = b" ends on
// "b", but one trailing blank makes the lexeme empty.
TEST_F(KeywordConstructs, SkipUntilStopsAtTargetBraceOrConstruct) {
    const std::vector<SkipCase> cases = {
        {"a = b + c; d", ";", " d", {}},
        {"a = b { c", "b", " { c", {}},
        {"a = b } c", "b", " } c", {}},
        {"a = b return c;", "b", " return c;", {}},
        {"a enum { b } ; c", "a", " enum { b } ; c", {"enum"}},
        {"a = \";\"; z", ";", " z", {}},
        {"a = ' '; z", ";", " z", {}},
        {"f(x, y); z", ";", " z", {}},
        {"a = b", "b", "", {}},
        {"a = b ", "", "", {}},
        {"{ a; }", "", "{ a; }", {}},
    };
    for (const SkipCase& c : cases) {
        Load(c.source);
        Tlexemma lexeme;
        SkipUntil(state, lexeme, ";");
        EXPECT_EQ(lexeme.text, c.text) << c.source;
        EXPECT_EQ(Rest(lexeme), c.rest) << c.source;
        EXPECT_EQ(state.TraceList, c.traces) << c.source;
    }
}

TEST_F(KeywordConstructs, SkipUntilStartingOnTheTargetOrOnAQuote) {
    Load("; a; b");
    // The lexeme already holds the target, so the call must not run on to the ";" after "a".
    Tlexemma onTarget{1, ";"};
    SkipUntil(state, onTarget, ";");
    EXPECT_EQ(onTarget.position, 1);

    // The literal under the lexeme is skipped first, its ";" included.
    Load("\";\" a; b");
    Tlexemma onQuote{1, "\""};
    SkipUntil(state, onQuote, ";");
    EXPECT_EQ(Rest(onQuote), " b");

    // The target is the caller's choice; the skip ends at the first match and leaves the second
    // ")" unread.
    Load("a ) b ) c");
    Tlexemma other;
    SkipUntil(state, other, ")");
    EXPECT_EQ(Rest(other), " b ) c");
}

struct BracketCase {
    std::string source;  // starts with the opening sign
    std::string group;
    std::string text;
    std::string rest;
};

// The call reads one lexeme past the group, so "(a, b) c" ends on "c". Closing signs are not
// matched by kind: "(a]" is a complete group. A literal inside shows up as its kind followed by
// the closing quote, while a literal that is itself the group gives the kind alone. Dropping
// blanks also joins words, as in "(unsignedint)".
TEST_F(KeywordConstructs, ReadBracketedCollectsTheGroupWithoutBlanks) {
    const std::vector<BracketCase> cases = {
        {"(a, b) c", "(a,b)", "c", ""},
        {"(a[i]) c", "(a[i])", "c", ""},
        {"(a] c", "(a]", "c", ""},
        {"{ {1,2}, {3} };", "{{1,2},{3}}", ";", ""},
        {"(unsigned int)x", "(unsignedint)", "x", ""},
        {"[ ] x", "[]", "x", ""},
        {"(f() g) x", "(f()g)", "x", ""},
        {"((a)(b)) x", "((a)(b))", "x", ""},
        {"( \" \" ) x", "(\"string\"\")", "x", ""},
        {"( ' ', 1 ) x", "('symbol'',1)", "x", ""},
        {"' ' x", "'symbol'", "x", ""},
        {"\" \" x;", "\"string\"", "x", ";"},
        {"(a, (b", "(a,(b", "", ""},
        {"(", "(", "", ""},
        {"x y", "", "x", " y"},
    };
    for (const BracketCase& c : cases) {
        Load(c.source);
        Tlexemma lexeme;
        // For "x y" this takes the single letter "x", which opens nothing, so the group must come
        // back empty and the lexeme unmoved.
        ReadSign(state.SourceText, lexeme);
        // The old content shows that the group is replaced and not appended to.
        std::string group = "old";
        ReadBracketed(state, lexeme.text, lexeme, group);
        EXPECT_EQ(group, c.group) << c.source;
        EXPECT_EQ(lexeme.text, c.text) << c.source;
        EXPECT_EQ(Rest(lexeme), c.rest) << c.source;
    }
}

// With an empty opener the group is still cleared, but not even the blank after position 1 is
// skipped.
TEST_F(KeywordConstructs, ReadBracketedWithNoOpenerLeavesTheLexeme) {
    Load("  y");
    Tlexemma lexeme{1, ""};
    std::string group = "old";
    ReadBracketed(state, "", lexeme, group);
    EXPECT_EQ(group, "");
    EXPECT_EQ(lexeme.position, 1);
}

// Input of this depth has to end in an exception that a caller can catch, since unbounded
// recursion would exhaust the stack and end the process.
TEST_F(KeywordConstructs, DeepNestingGivesUpInsteadOfOverflowing) {
    const std::vector<std::string> hostile = {
        std::string(100000, '('),
        std::string(100000, '{'),
        std::string(100000, '['),
    };
    for (const std::string& source : hostile) {
        Load(source);
        Tlexemma lexeme;
        ReadSign(state.SourceText, lexeme);
        std::string group;
        EXPECT_THROW(ReadBracketed(state, lexeme.text, lexeme, group), NestingTooDeep);
        // The levels entered before the throw must be released while the stack unwinds, or the
        // next text would start with part of the limit used up.
        EXPECT_EQ(state.NestingDepth, 0);
    }

    // Statements nest without any bracket, because the body of an "if", "else" or "while" may be
    // the next one, so these chains must meet the limit as well.
    std::string ifChain;
    std::string elseChain;
    std::string whileChain;
    for (int k = 0; k < 100000; ++k) {
        ifChain += "if (x) ";
        elseChain += "else ";
        whileChain += "while (y) ";
    }
    for (const std::string& source : {ifChain, elseChain, whileChain}) {
        Load(source);
        Tlexemma lexeme = FirstLexeme();
        int mark = 0;
        EXPECT_THROW(HandleKeywordConstruct(state, lexeme, mark), NestingTooDeep);
        EXPECT_EQ(state.NestingDepth, 0);
    }
}

// Keeps the limit from being set too low: 100 brackets and 50 nested statements must pass without
// a throw.
TEST_F(KeywordConstructs, ModerateNestingIsReadWhole) {
    const std::string source = std::string(100, '(') + "x" + std::string(100, ')') + ";";
    Load(source);
    Tlexemma lexeme;
    ReadSign(state.SourceText, lexeme);
    std::string group;
    ReadBracketed(state, lexeme.text, lexeme, group);
    // The source holds no blanks, so the group equals it exactly, apart from the final ";" that
    // the lexeme has moved on to.
    EXPECT_EQ(group, source.substr(0, source.size() - 1));
    EXPECT_EQ(lexeme.text, ";");

    std::string chain;
    for (int k = 0; k < 50; ++k) chain += "if (x) ";
    Load(chain + "y = 1; z");
    Tlexemma statement = FirstLexeme();
    int mark = 0;
    EXPECT_TRUE(HandleKeywordConstruct(state, statement, mark));
    // One call consumes the whole chain together with the innermost statement.
    EXPECT_EQ(Rest(statement), " z");
}

// Walks pseudo-random texts the way the parsers do and checks that every
// recognizer ends inside the text; a hang or a stray read fails the run.
TEST_F(KeywordConstructs, RecognizersStayInsideAnyText) {
    // Openers, closers and quotes are drawn independently, so unclosed groups and literals are
    // common.
    const std::vector<std::string> pieces = {"if", "else", "while", "for", "struct", "class",
                                             "enum", "template", "extern", "return", "catch",
                                             "typedef", "x", "(", ")", "{", "}", "[", "]", "<",
                                             ">", ";", ":", "::", "'", "\"", "\\", "?", " "};
    uint32_t seed = 99;
    for (int round = 0; round < 300; ++round) {
        std::string source;
        for (int k = 0; k < 40; ++k) {
            // Unsigned arithmetic wraps by definition, and the fixed seed gives the same texts in
            // each run. The index comes from the upper half because the low bits of such a
            // generator repeat after short periods.
            seed = seed * 1103515245u + 12345u;
            source += pieces[(seed >> 16) % pieces.size()] + " ";
        }
        Load(source);
        Tlexemma lexeme;
        // The step limit ends the walk even if the lexeme stops advancing.
        for (int step = 0; step < 200 && lexeme.position < state.SourceLength; ++step) {
            const int32_t before = lexeme.position;
            ReadWord(state.SourceText, lexeme);
            if (lexeme.text.empty()) ReadSign(state.SourceText, lexeme);
            int mark = 0;
            std::string text;
            // A copy takes the two extra calls, so the walk itself goes on from the lexeme.
            // ReadBracketed then gets its opener from the lexeme but starts wherever ReadDeclType
            // left the copy, a mismatch it has to survive.
            Tlexemma probe = lexeme;
            ReadDeclType(state, probe, text);
            ReadBracketed(state, lexeme.text, probe, text);
            ASSERT_LE(probe.position, state.SourceLength) << source;
            if (!HandleKeywordConstruct(state, lexeme, mark)) SkipUntil(state, lexeme, ";");
            ASSERT_LE(lexeme.position, state.SourceLength) << source;
            ASSERT_EQ(state.NestingDepth, 0) << source;
            // If the step ended where it began, reading a sign moves the walk forward.
            if (lexeme.position == before) ReadSign(state.SourceText, lexeme);
        }
    }
}

}  // namespace
}  // namespace tessel
