// The natural layout: every line of a source is the same line of its copy,
// lines that hold no item keep their bytes, declarations keep their
// spelling, and a copy reads back as the classic one does.
#include "output/NaturalLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileServices.h"
#include "support/SourceRun.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::SourceRun;

std::string WithCrLf(const std::string& text) {
    std::string converted;
    for (const char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return converted;
}

// The lines of text, each with its line end.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string Indentation(const std::string& line) { return line.substr(0, line.find_first_not_of(" \t")); }
std::string LineEnd(const std::string& line) { return line.substr(std::min(line.find_first_of("\r\n"), line.size())); }
size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Doubled blanks after the indentation of a line.
size_t DoubledBlanks(const std::string& text) {
    size_t count = 0;
    for (const std::string& line : Lines(text)) count += Count(line.substr(Indentation(line).size()), "  ");
    return count;
}

std::string RandomBits(std::mt19937& random, size_t length) {
    std::string bits;
    for (size_t i = 0; i < length; ++i) bits += static_cast<char>('0' + random() % 2);
    return bits;
}

std::vector<std::string> Messages(std::mt19937& random, size_t bits) {
    std::vector<std::string> messages = {std::string(bits, '0'), std::string(bits, '1')};
    for (int i = 0; i < 4; ++i) messages.push_back(RandomBits(random, bits));
    return messages;
}

SingleFileResult WriteIn(SourceRun& run, Layout layout, const std::string& source, const std::string& bits) {
    run.state.OutputLayout = layout;
    SingleFileResult written = run.Write(source, bits);
    run.state.OutputLayout = Layout::Classic;
    return written;
}

// Lines that the copy keeps: all of them but those listed (1-based).
void ExpectSameLines(const std::string& source, const std::string& copy, const std::set<size_t>& itemLines) {
    const std::vector<std::string> in = Lines(source);
    const std::vector<std::string> out = Lines(copy);
    ASSERT_EQ(out.size(), in.size()) << copy;
    for (size_t n = 1; n <= in.size(); ++n) {
        const std::string& was = in[n - 1];
        const std::string& is = out[n - 1];
        if (itemLines.count(n) == 0) {
            EXPECT_EQ(is, was) << "line " << n << " of\n" << copy;
        }
        // A shorter item that takes a longer one's place leaves its last lines empty.
        const bool emptied = itemLines.count(n) != 0 && is == LineEnd(was);
        if (!emptied) {
            EXPECT_EQ(Indentation(is), Indentation(was)) << "line " << n;
        }
        EXPECT_EQ(LineEnd(is), LineEnd(was)) << "line " << n;
    }
    EXPECT_LE(DoubledBlanks(copy), DoubledBlanks(source)) << copy;
}

struct LayoutCase {
    const char* name;
    std::string source;
    std::set<size_t> itemLines;
};

std::string ManyDeclarators(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i > 0 ? ", v" : "v") + std::to_string(i);
    return list;
}

const std::vector<LayoutCase>& LayoutCases() {
    static const std::vector<LayoutCase> cases = {
        {"on the brace line with a statement", "int f(void)\n{ int b; int a; a = 1;\n    long c;\n    return a + b;\n}\n",
         {2}},
        {"two on one line", "void f(void)\n{\n    int b; int a;\n    long c;\n}\n", {3, 4}},
        {"closing brace after one", "void f(void)\n{\n    int b;\n    int a; }\n", {3, 4}},
        {"multi-declarator with a trailing comment",
         "int f(void)\n{\n    int count, total;   /* seen so far */\n    long steps; // steps\n    char *p, **q, c;\n"
         "    return 0;\n}\n",
         {3, 4, 5}},
        {"a comment that ends on the next line", "void f(void)\n{\n    int b; /* a\n    */ int a;\n    long c;\n}\n",
         {3, 4, 5}},
        {"a declaration over several lines",
         "void f(void)\n{\n    int *first,\n        second,\n        third;\n    long  spare;\n\n    char c;\n}\n",
         {3, 4, 5, 6, 8}},
        {"blank lines and comment lines between",
         "int f(int x)\n{\n    int a;\n\n    // the count\n    int b;\n    long c, d;\n    a = 1;\n    // set b\n"
         "    b = 2; c = 3;\n\n    d = x;\n    return a + b + (int)(c + d);\n}\n",
         {3, 6, 7, 8, 10, 12}},
        {"statements over several lines, a blank line between",
         "int f(int x)\n{\n    int a, b, c;\n    a = x +\n        1;\n\n    b = 2; c = (x *\n        3);\n"
         "    return a + b + c;\n}\n",
         {3, 4, 5, 7, 8}},
        {"statements on one line", "int f(int x)\n{\n    int a, b, c;\n    a = 1; b = 2; c = x;\n    return a + b + c;\n}\n",
         {3, 4}},
        {"a declaration longer than a full group",
         "int f(void)\n{\n    int " + ManyDeclarators(25) + ";\n    long w, z;\n    return 0;\n}\n", {3, 4}},
    };
    return cases;
}

TEST(NaturalLayout, EveryLineKeepsItsNumberAndLinesWithoutItemsTheirBytes) {
    std::mt19937 random(5);
    for (const LayoutCase& layoutCase : LayoutCases()) {
        for (const bool crlf : {false, true}) {
            const std::string source = crlf ? WithCrLf(layoutCase.source) : layoutCase.source;
            for (const CarrierKind carrier : {CarrierKind::Basic, CarrierKind::Wide}) {
                SCOPED_TRACE(std::string(layoutCase.name) + (crlf ? " CR LF" : " LF") +
                             (carrier == CarrierKind::Wide ? " wide" : " basic"));
                SourceRun run;
                run.state.Carrier = carrier;
                const auto bits = static_cast<size_t>(run.Capacity(source).TotalBits);
                ASSERT_GT(bits, 0u);
                std::set<std::string> copies;
                for (const std::string& message : Messages(random, bits)) {
                    SCOPED_TRACE(message);
                    const SingleFileResult natural = WriteIn(run, Layout::Natural, source, message);
                    ASSERT_EQ(natural.Outcome, FileOutcome::Finished);
                    ExpectSameLines(source, natural.Output, layoutCase.itemLines);
                    copies.insert(natural.Output);
                    EXPECT_EQ(run.Read(natural.Output).Bits, message);
                    EXPECT_EQ(run.Read(WriteIn(run, Layout::Classic, source, message).Output).Bits, message);
                }
                EXPECT_GT(copies.size(), 1u) << "the messages gave one copy";
            }
        }
    }
}

// Exact copies: declarations that stay whole keep their spelling, in the
// original's place or in another's; a split keeps the blanks of the source;
// only blanks and comments between declarations let items take each
// other's places.
TEST(NaturalLayout, DeclarationsKeepTheirSpellingWholeOrSplit) {
    struct Case {
        std::string body;
        std::string message;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"    int a,  b;\n    long c;\n", "10", "    int b,  a;\n    long c;\n"},
        {"    int a, b;\n    long c;\n", "01", "    int a; long c;\n    int b;\n"},
        {"    int b, c;\n    long a;\n", "00", "    long a;\n    int b, c;\n"},
        {"    int **L, j;\n    long c;\n", "00", "    int **L; long c;\n    int j;\n"},
        {"    int **L, j;\n    long c;\n", "11", "    long c;\n    int j, **L;\n"},
        {"    int* p, q;\n    long c;\n", "00", "    int* p; long c;\n    int q;\n"},
        {"    unsigned  long x;\n    int y, z;\n", "11", "    int y, z;\n    unsigned  long x;\n"},
        {"    int a,\n        b;\n    long c;\n", "10", "    int b,\n        a;\n    long c;\n"},
        {"    int a,\n        b;\n    long c;\n", "01", "    int a;\n        long c;\n    int b;\n"},
        // Declarators of one type side by side make one declaration, whichever
        // declarations they came from, each in its own spelling; a line holds
        // two declarations only where the lines are too few for the types.
        {"    int **L, j;\n    int k;\n", "01", "    int **L, k;\n    int j;\n"},
        {"    int **L, j;\n    int k;\n", "11", "    int j, k;\n    int **L;\n"},
        {"    struct Node a1, a2, a3;\n    struct Node b1;\n", "0101", "    struct Node a1, b1, a3;\n    struct Node a2;\n"},
        {"    const char *p, *q;\n    const char *r;\n    static int s;\n", "0010",
         "    const char *p, *r;\n    const char *q;\n    static int s;\n"},
        {"    const char *p, *q;\n    const char *r;\n    static int s;\n", "0100",
         "    const char *p;\n    static int s;\n    const char *q, *r;\n"},
        {"    char *p, **q, c;\n    long n;\n", "0100", "    char **q;\n    long n; char *p, c;\n"},
        {"    char *p,**q, c;\n    long n;\n", "0111", "    char *p,**q; long n;\n    char c;\n"},
        // A pointer declarator that changes position takes the spacing the
        // source gives that position: alone `char* q;`, among others `*q`.
        {"    const char *p, *q;\n    const char* e;\n", "00", "    const char *e, *p;\n    const char* q;\n"},
        // Comments aligned in a column after declarations stay aligned, one
        // gap past the longest code; the blanks after the group's last
        // declaration are the copy's already, so the column may only move out.
        {"    int a;     // first\n    long bbbb; // second\n    char c;    // third\n", "10",
         "    long bbbb; // first\n    int a;     // second\n    char c;    // third\n"},
        {"    int a;     // first\n    long bbbb; // second\n    char c;    // third\n", "01",
         "    int a;        // first\n    char c;       // second\n    long bbbb;    // third\n"},
        {"    int a; // first\n    long bbbb;   // second\n    char c;\n", "10",
         "    long bbbb; // first\n    int a;   // second\n    char c;\n"},
        // Code between declarations (a control byte that the masking takes for a
        // blank): the items are gathered where the last one stood, as the
        // classic layout gathers them where the group closes.
        {"    int a;\n \b   int b, d;\n    long c;\n", "0100", "    \n \b   \n    int a, d, b; long c;\n"},
    };
    for (const Case& c : cases) {
        const std::string source = "void f(void)\n{\n" + c.body + "    return;\n}\n";
        SCOPED_TRACE(source + c.message);
        SourceRun run;
        ASSERT_EQ(run.Capacity(source).TotalBits, static_cast<int32_t>(c.message.size()));
        const SingleFileResult natural = WriteIn(run, Layout::Natural, source, c.message);
        EXPECT_EQ(natural.Output, "void f(void)\n{\n" + c.expected + "    return;\n}\n");
        EXPECT_EQ(run.Read(natural.Output).Bits, c.message);
    }
}

// The type of each declaration on a line of the fixtures below, in order:
// its leading type words.
std::vector<std::string> DeclarationTypes(const std::string& line) {
    static const std::set<std::string> kTypeWords = {"const", "static", "unsigned", "long", "int", "char", "struct", "Node"};
    std::vector<std::string> types;
    if (line.find(';') == std::string::npos || line.find_first_of("{}") != std::string::npos) return types;
    std::istringstream parts(line);
    for (std::string part; std::getline(parts, part, ';');) {
        std::istringstream words(part);
        std::string type;
        for (std::string word; words >> word && kTypeWords.count(word) != 0;) type += word + " ";
        if (!type.empty()) types.push_back(type);
    }
    return types;
}

// A line holds two declarations only where the types change more often than
// there are lines: the fewest such lines, and never two of one type, which
// could have been one.
TEST(NaturalLayout, DeclarationsShareALineOnlyWhereTheLinesAreTooFew) {
    const std::vector<std::string> bodies = {
        "    int a, b;\n    long c;\n    int d;\n",
        "    char *p, **q, c;\n    long n, m;\n    char *r;\n",
        "    struct Node a1, a2, a3;\n    struct Node b1;\n    unsigned u;\n",
        "    const char *p, *q;\n    const char *r;\n    static int s;\n    int t,u;\n",
        "    int i;\n    struct Node *p,  *prev, dummy, *list;\n",
    };
    std::mt19937 random(29);
    size_t shared = 0;
    for (const std::string& body : bodies) {
        const std::string source = "struct Node { int v; };\nint f(void)\n{\n" + body + "    return 0;\n}\n";
        for (const CarrierKind carrier : {CarrierKind::Basic, CarrierKind::Wide}) {
            SCOPED_TRACE(source + (carrier == CarrierKind::Wide ? " wide" : " basic"));
            SourceRun run;
            run.state.Carrier = carrier;
            const auto bits = static_cast<size_t>(run.Capacity(source).TotalBits);
            ASSERT_GE(bits, 2u);
            for (const std::string& message : Messages(random, bits)) {
                const std::string copy = WriteIn(run, Layout::Natural, source, message).Output;
                SCOPED_TRACE(copy);
                size_t lines = 0, sharing = 0, typeRuns = 0;
                std::string previous;
                for (const std::string& line : Lines(copy)) {
                    const std::vector<std::string> types = DeclarationTypes(line);
                    if (types.empty()) continue;
                    ++lines;
                    sharing += types.size() - 1;
                    for (size_t k = 0; k < types.size(); ++k) {
                        if (k > 0) {
                            EXPECT_NE(types[k], types[k - 1]) << line;
                        }
                        typeRuns += types[k] != previous;
                        previous = types[k];
                    }
                }
                EXPECT_EQ(lines, static_cast<size_t>(std::count(body.begin(), body.end(), '\n')));
                EXPECT_EQ(sharing, typeRuns > lines ? typeRuns - lines : 0);
                EXPECT_LE(DoubledBlanks(copy), DoubledBlanks(source));
                shared += sharing;
                EXPECT_EQ(run.Read(copy).Bits, message);
                EXPECT_EQ(run.Read(WriteIn(run, Layout::Classic, source, message).Output).Bits, message);
            }
        }
    }
    EXPECT_GT(shared, 0u) << "no message needed a shared line";
}

// Statements that do not each begin a line (a, b): the bytes between the
// statements stay where they are, so no line is joined to another.
TEST(NaturalLayout, StatementsThatShareLinesKeepTheBytesBetweenThem) {
    const std::string source =
        "int f(int x)\n{\n    int a;\n    int b;\n    x = 1;\n    a = 2; b = 3;\n    return a + b + x;\n}\n";
    SourceRun run;
    ASSERT_EQ(run.Capacity(source).TotalBits, 3);
    const SingleFileResult natural = WriteIn(run, Layout::Natural, source, "111");
    EXPECT_EQ(natural.Output,
              "int f(int x)\n{\n    int b;\n    int a;\n    b = 3;\n    x = 1; a = 2;\n    return a + b + x;\n}\n");
    EXPECT_EQ(run.Read(natural.Output).Bits, "111");
}

bool Have(const std::string& tool) { return std::system((tool + " --version >/dev/null 2>&1").c_str()) == 0; }

// What the program at path prints when gcc builds and runs it.
std::string Output(const fs::path& path) {
    const std::string program = (path.parent_path() / "program").string();
    const std::string printed = (path.parent_path() / "printed.txt").string();
    const std::string command = "gcc -w -o '" + program + "' '" + path.string() + "' && '" + program + "' > '" + printed + "'";
    if (std::system(command.c_str()) != 0) return "(did not build or run)";
    return ReadFileBytes(printed);
}

TEST(NaturalLayout, ProgramsPrintTheSameLineNumbers) {
    if (!Have("gcc")) GTEST_SKIP() << "gcc is needed";
    const std::string source =
        "#include <assert.h>\n"
        "#include <stdio.h>\n"
        "static int show(int line) { printf(\"%d\\n\", line); return line; }\n"
        "int main(void)\n"
        "{ int b; int a;\n"
        "    long c, d; unsigned e,\n"
        "        f, g; /* three */\n"
        "    char h; show(__LINE__);\n"
        "    a = 1; b = 2;\n"
        "    c = 3 +\n"
        "        0;\n"
        "    d = 4 + // four\n"
        "        0; e = 5u; f = 6u; g = 7u;\n"
        "    h = 'h';\n"
        "    show(__LINE__);\n"
        "    assert(a + b == 3);\n"
        "    printf(\"%d %d %ld %ld %u %u %u %c\\n\", a, b, c, d, e, f, g, h);\n"
        "    return show(__LINE__) - 18;\n"
        "}\n";
    std::mt19937 random(17);
    for (const CarrierKind carrier : {CarrierKind::Basic, CarrierKind::Wide}) {
        SourceRun run;
        run.state.Carrier = carrier;
        const std::string expected = Output(run.dir().Write("source.c", source));
        ASSERT_EQ(expected, "8\n15\n1 2 3 4 5 6 7 h\n18\n");
        const auto bits = static_cast<size_t>(run.Capacity(source).TotalBits);
        ASSERT_GE(bits, 10u);
        for (const std::string& message : Messages(random, bits)) {
            SCOPED_TRACE(message);
            const std::string copy = WriteIn(run, Layout::Natural, source, message).Output;
            EXPECT_EQ(Output(run.dir().Write("copy.c", copy)), expected) << copy;
        }
    }
}

// The examples hold a Makefile and data beside their sources, and a header
// with an include guard, which the basic carrier skips whole.
bool IsSourceName(const fs::path& file) {
    const std::string extension = file.extension().string();
    return (extension == ".c" || extension == ".cpp" || extension == ".h") &&
           ReadFileBytes(file.string()).find("#if") == std::string::npos;
}

std::vector<fs::path> FixturesAndExamples() {
    std::vector<fs::path> files;
    for (const std::string& folder : {std::string(TESSEL_FIXTURES_DIR) + "/roundtrip",
                                      std::string(TESSEL_FIXTURES_DIR) + "/natural", std::string(TESSEL_EXAMPLES_DIR)})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && IsSourceName(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Only lines that held an item (a ";") change, and both layouts read the
// same bits, in either carrier; the wide carrier's functions change places,
// with their lines.
TEST(NaturalLayout, FixturesAndExamplesKeepTheirLinesAndReadAlikeInBothLayouts) {
    const std::vector<fs::path> files = FixturesAndExamples();
    ASSERT_GE(files.size(), 10u);
    std::mt19937 random(11);
    for (const fs::path& file : files) {
        const std::string source = ReadFileBytes(file.string());
        for (const CarrierKind carrier : {CarrierKind::Basic, CarrierKind::Wide}) {
            SCOPED_TRACE(file.string() + (carrier == CarrierKind::Wide ? " wide" : " basic"));
            SourceRun run;
            run.state.Carrier = carrier;
            const auto bits = static_cast<size_t>(run.Capacity(source).TotalBits);
            for (const std::string& message : Messages(random, bits)) {
                const SingleFileResult natural = WriteIn(run, Layout::Natural, source, message);
                const std::vector<std::string> in = Lines(source);
                const std::vector<std::string> out = Lines(natural.Output);
                ASSERT_EQ(out.size(), in.size());
                for (size_t n = 0; n < in.size() && carrier == CarrierKind::Basic; ++n)
                    if (in[n].find(';') == std::string::npos) {
                        EXPECT_EQ(out[n], in[n]) << "line " << n + 1;
                    }
                EXPECT_EQ(run.Read(natural.Output).Bits, message);
                EXPECT_EQ(run.Read(WriteIn(run, Layout::Classic, source, message).Output).Bits, message);
            }
        }
    }
}

// The line numbers that clang-format would change in the file at path.
std::set<size_t> UnformattedLines(const std::string& style, const fs::path& path) {
    const std::string report = (path.parent_path() / "report.txt").string();
    const std::string command =
        "clang-format --dry-run -style=" + style + " '" + path.string() + "' > '" + report + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::set<size_t> lines;
    const std::string text = ReadFileBytes(report);
    const std::regex warning(":([0-9]+):[0-9]+: (warning|error)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), warning); it != std::sregex_iterator(); ++it)
        lines.insert(std::stoul((*it)[1].str()));
    return lines;
}

// A source that clang-format leaves alone gives copies that it leaves alone
// but where a declaration had to be split: two declarations on one line,
// which only moving lines could mend.
TEST(NaturalLayout, ACopyOfAFormattedSourceStaysFormatted) {
    if (!Have("clang-format")) GTEST_SKIP() << "clang-format is needed";
    std::mt19937 random(23);
    size_t clean = 0;
    for (const fs::path& file : FixturesAndExamples()) {
        for (const std::string style : {"LLVM", "Mozilla"}) {
            SCOPED_TRACE(file.string() + " " + style);
            SourceRun run;
            const std::string original = run.dir().Write("original" + file.extension().string(), ReadFileBytes(file.string()));
            const std::string command = "clang-format -style=" + style + " '" + original + "' > '" +
                                        (run.dir().path() / ("formatted" + file.extension().string())).string() + "'";
            ASSERT_EQ(std::system(command.c_str()), 0);
            const std::string source = ReadFileBytes((run.dir().path() / ("formatted" + file.extension().string())).string());
            const auto bits = static_cast<size_t>(run.Capacity(source).TotalBits);
            if (bits == 0) continue;
            const std::vector<std::string> in = Lines(source);
            for (const std::string& message : Messages(random, bits)) {
                const std::string copy = WriteIn(run, Layout::Natural, source, message).Output;
                const fs::path path = run.dir().Write("copy" + file.extension().string(), copy);
                const std::vector<std::string> out = Lines(copy);
                const std::set<size_t> flagged = UnformattedLines(style, path);
                clean += copy != source && flagged.empty();
                for (const size_t n : flagged) {
                    ASSERT_LE(n, out.size());
                    EXPECT_GT(Count(out[n - 1], ";"), Count(in[n - 1], ";")) << "line " << n << ": " << out[n - 1];
                }
            }
        }
    }
    EXPECT_GT(clean, 10u);
}

}  // namespace
}  // namespace tessel
