// The natural layout: only whole lines move, in the file's own indentation
// and line ends, and a copy reads back as the classic one does.
#include "output/NaturalLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <random>
#include <string>
#include <vector>

#include "platform/FileServices.h"
#include "support/SourceRun.h"

namespace tessel {
namespace {

using testing::SourceRun;

std::string Fixture(const std::string& path) {
    return ReadFileBytes(std::string(TESSEL_FIXTURES_DIR) + "/" + path);
}

std::string WithCrLf(const std::string& text) {
    std::string converted;
    for (const char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return converted;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// A line's indentation and its ";"-separated pieces sorted: the same for a
// line and the line with its statements reordered.
std::string PiecesSorted(const std::string& line) {
    const size_t indent = line.find_first_not_of(" \t");
    std::vector<std::string> pieces;
    for (size_t start = indent; start <= line.size();) {
        const size_t end = std::min(line.find(';', start), line.size());
        const std::string piece = line.substr(start, end - start);
        pieces.push_back(piece.substr(std::min(piece.find_first_not_of(" \t"), piece.size())));
        start = end + 1;
    }
    std::sort(pieces.begin(), pieces.end());
    std::string joined = line.substr(0, indent);
    for (const std::string& piece : pieces) joined += piece + ";";
    return joined;
}

std::multiset<std::string> LineSet(const std::vector<std::string>& lines) {
    std::multiset<std::string> set;
    for (const std::string& line : lines) set.insert(PiecesSorted(line));
    return set;
}

// The kinds of line end that text uses: "\n", "\r\n", or "" for a last line without one.
std::set<std::string> LineEnds(const std::string& text) {
    std::set<std::string> ends;
    for (const std::string& line : Lines(text)) ends.insert(line.substr(std::min(line.find_first_of("\r\n"), line.size())));
    return ends;
}

bool HasTrailingBlank(const std::string& line) {
    const size_t end = line.find_last_not_of("\r\n");
    return end != std::string::npos && (line[end] == ' ' || line[end] == '\t');
}

std::string RandomBits(std::mt19937& random, size_t length) {
    std::string bits;
    for (size_t i = 0; i < length; ++i) bits += static_cast<char>('0' + random() % 2);
    return bits;
}

SingleFileResult WriteIn(SourceRun& run, Layout layout, const std::string& source, const std::string& bits) {
    run.state.OutputLayout = layout;
    SingleFileResult written = run.Write(source, bits);
    run.state.OutputLayout = Layout::Classic;
    return written;
}

// The source's lines as the natural layout gives them back, in some order:
// each multi-declarator declaration one declarator to a line.
std::vector<std::string> ExpectedLines(const std::string& source, const std::string& lineEnd) {
    const std::map<std::string, std::vector<std::string>> split = {
        {"    int count, total;   /* seen so far */", {"    int count;   /* seen so far */", "    int total;"}},
        {"        unsigned low, high, mid;",
         {"        unsigned low;", "        unsigned high;", "        unsigned mid;"}},
    };
    std::vector<std::string> lines;
    for (const std::string& line : Lines(source)) {
        const auto found = split.find(line.substr(0, line.size() - lineEnd.size()));
        if (found == split.end()) lines.push_back(line);
        else
            for (const std::string& part : found->second) lines.push_back(part + lineEnd);
    }
    return lines;
}

TEST(NaturalLayout, OnlyLinesMoveInTheFilesOwnLayoutAndBothLayoutsReadAlike) {
    const std::string lf = Fixture("natural/layout.c");
    std::mt19937 random(5);
    for (const auto& [source, lineEnd] : {std::pair(lf, std::string("\n")), std::pair(WithCrLf(lf), std::string("\r\n"))}) {
        SCOPED_TRACE(lineEnd.size());
        SourceRun run;
        const auto bits = static_cast<size_t>(run.Capacity(source).TotalBits);
        ASSERT_EQ(bits, 15u);
        const std::vector<std::string> expected = ExpectedLines(source, lineEnd);
        for (int round = 0; round < 8; ++round) {
            const std::string message = RandomBits(random, bits);
            SCOPED_TRACE(message);
            const SingleFileResult natural = WriteIn(run, Layout::Natural, source, message);
            ASSERT_EQ(natural.Outcome, FileOutcome::Finished);
            const std::vector<std::string> lines = Lines(natural.Output);
            EXPECT_EQ(LineSet(lines), LineSet(expected)) << natural.Output;
            for (const std::string& line : lines) {
                EXPECT_FALSE(HasTrailingBlank(line)) << line;
                EXPECT_EQ(line.substr(line.find_first_of("\r\n")), lineEnd) << line;
            }
            const SingleFileResult classic = WriteIn(run, Layout::Classic, source, message);
            EXPECT_EQ(run.Read(natural.Output).Bits, message);
            EXPECT_EQ(run.Read(classic.Output).Bits, message);
        }
    }
}

TEST(NaturalLayout, GroupsThatShareALineWithOtherCodeKeepTheClassicBytes) {
    const std::vector<std::string> sources = {
        "void f(void)\n{ int b; int a;\n    long c;\n}\n",     // on the brace line
        "void f(void)\n{\n    int b; int a;\n    long c;\n}\n",  // two on one line
        "void f(void)\n{\n    int b;\n    int a; }\n",         // the closing brace after one
        "void f(void)\n{\n    int b; /* a\n    */ int a;\n}\n",  // a comment that ends on the next line
        "void f(void)\n{\n    int b;\n    int a; // a \\\n    long c;\n}\n",  // a line comment carried on
    };
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        SourceRun run;
        const auto bits = static_cast<size_t>(run.Capacity(source).TotalBits);
        ASSERT_GT(bits, 0u);
        for (const std::string& message : {std::string(bits, '1'), std::string(bits, '0')}) {
            const SingleFileResult natural = WriteIn(run, Layout::Natural, source, message);
            EXPECT_EQ(natural.Output, WriteIn(run, Layout::Classic, source, message).Output);
            EXPECT_EQ(run.Read(natural.Output).Bits, message);
        }
    }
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

// The sources of the tests and the examples, with every group laid out in
// lines of its own; inventory.c's groups share lines and keep the classic
// bytes (above). A project's other files and a header with an include guard
// (conditional compilation: skipped whole) have no groups to lay out.
TEST(NaturalLayout, FixturesAndExamplesGetNoBlankLinesTrailingBlanksOrOtherLineEnds) {
    namespace fs = std::filesystem;
    const auto laidOut = [](const fs::path& file) {
        const std::string extension = file.extension().string();
        return (extension == ".c" || extension == ".cpp" || extension == ".h") && file.filename() != "inventory.c" &&
               ReadFileBytes(file.string()).find("#if") == std::string::npos;
    };
    std::vector<fs::path> files;
    for (const std::string& folder : {std::string(TESSEL_FIXTURES_DIR) + "/roundtrip", std::string(TESSEL_EXAMPLES_DIR)})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && laidOut(entry.path())) files.push_back(entry.path());
    ASSERT_GE(files.size(), 10u);
    std::mt19937 random(11);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string source = ReadFileBytes(file.string());
        SourceRun run;
        const auto bits = static_cast<size_t>(run.Capacity(source).TotalBits);
        const std::string message = RandomBits(random, bits);
        const SingleFileResult natural = WriteIn(run, Layout::Natural, source, message);
        const auto count = [](const std::string& text, auto property) {
            const std::vector<std::string> lines = Lines(text);
            return std::count_if(lines.begin(), lines.end(), property);
        };
        const auto blank = [](const std::string& line) { return line.find_first_not_of(" \t\r\n") == std::string::npos; };
        EXPECT_EQ(count(natural.Output, blank), count(source, blank));
        EXPECT_EQ(count(natural.Output, HasTrailingBlank), count(source, HasTrailingBlank));
        EXPECT_EQ(LineEnds(natural.Output), LineEnds(source));
        EXPECT_EQ(run.Read(natural.Output).Bits, message);
    }
}

}  // namespace
}  // namespace tessel
