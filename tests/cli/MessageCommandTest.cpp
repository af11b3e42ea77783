// Messages of bytes from the command line: texts and files, with and without
// a password, over one file, a folder and several passes; and everything a
// read that finds nothing, or bad input, must not do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "cli/CommandRun.h"

namespace {

namespace fs = std::filesystem;
using tessel::testing::CommandTest;
using tessel::testing::ListFiles;
using tessel::testing::PseudoTerminal;
using tessel::testing::RunInput;
using tessel::testing::RunResult;
using tessel::testing::Slurp;

// Compared in full with stderr, so each kind of failed read has to give this same text and none
// may hint at its cause.
const std::string kNoMessage = "No message found (wrong password, or the sources carry none)\n";
const std::string kWritten = "Message was completely written.\n";

// Functions whose heads hold plain declarations, one function per size: a
// group of n carries floor(log2(n!)) bits (12 carry 28, 8 carry 15).
std::string Groups(const std::vector<int>& sizes) {
    // Each function is a group of its own, so sizes {12, 8} give 28 + 15 = 43 bits. The names
    // count down: a size of 3 declares v3, v2 and v1.
    std::string text;
    for (size_t f = 0; f < sizes.size(); ++f) {
        text += "int f" + std::to_string(f) + "(void)\n{\n";
        for (int k = sizes[f]; k > 0; --k) text += "    int v" + std::to_string(k) + ";\n";
        text += "    return 0;\n}\n";
    }
    return text;
}

// One group of 12 carries 28 bits, since 12! is 479001600 and lies between 2^28 and 2^29. Ten of
// them make 280 bits.
std::vector<int> Twelves(size_t count) { return std::vector<int>(count, 12); }

std::string AllByteValues() {
    std::string bytes;
    // The first byte is zero, which a command line argument cannot hold, so these bytes reach the
    // program through a file.
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    return bytes;
}

// args is taken by value, so the caller's list stays as it was and one list can serve many
// commands.
std::vector<std::string> Joined(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The generator is taken by reference and moves on, so successive calls with one generator give
// different messages, while a fixed seed gives the same ones in every run.
std::string RandomBits(std::mt19937& random, size_t length) {
    std::string bits;
    for (size_t i = 0; i < length; ++i) bits += static_cast<char>('0' + random() % 2);
    return bits;
}

// The number after the last '=' of the line that begins with key.
long NumberAfter(const std::string& text, const std::string& key) {
    // Finds the first place where key stands and reads the digits right behind it: "Capacity=34"
    // with key "Capacity=" gives 34. The search heeds case, so "Text capacity=" does not match
    // that key. A missing key gives -1, but a key followed by a word, as in "Text capacity=none",
    // makes stol throw.
    const size_t line = text.find(key);
    return line == std::string::npos ? -1 : std::stol(text.substr(line + key.size()));
}

class MessageCommandTest : public CommandTest {
protected:
    // 8 files of 10 groups of 12 declarations: 2240 bits.
    std::string EightFiles(const std::string& name) {
        // Ten groups of 28 bits make 280 bits a file, so a short message ends within part0.c and
        // the later files hold what follows it.
        std::vector<std::pair<std::string, std::string>> files;
        for (int i = 0; i < 8; ++i) files.push_back({"part" + std::to_string(i) + ".c", Groups(Twelves(10))});
        return Folder(name, files);
    }
    // A tree whose sub/ holds 8 files of 4 groups of 12 declarations (896
    // bits) and two loops that only the wide carrier reads.
    std::string LoopTree(const std::string& name) {
        // Variables declared with a value or inside a loop head add nothing to the basic capacity,
        // which a test below pins at 896 = 8 * 4 * 28 bits for these files.
        const std::string loops =
            "int sum(int n)\n{\n    int s = 0;\n    for (int i = 0; i < n; i++) s += i;\n"
            "    for (int j = n; j > 0; j--) s -= j;\n    return s;\n}\n";
        std::vector<std::pair<std::string, std::string>> files;
        for (int i = 0; i < 8; ++i) files.push_back({"sub/part" + std::to_string(i) + ".c", Groups(Twelves(4)) + loops});
        return Folder(name, files);
    }
    // The password is part of the file name, so two passwords in one test get two files. The line
    // end written behind it does not count as part of the password.
    std::string PasswordFile(const std::string& password) { return work.Write("password-" + password, password + "\n"); }
};

struct Layout {
    const char* name;
    std::vector<std::string> sources;  // PATH, then the --next paths
};

// The list must not be empty, since its first path stands alone. Paths p1, p2 and p3 become p1
// --next p2 --next p3.
std::vector<std::string> SourceArgs(const Layout& layout) {
    std::vector<std::string> args = {layout.sources.front()};
    for (size_t i = 1; i < layout.sources.size(); ++i) args = Joined(args, {"--next", layout.sources[i]});
    return args;
}

// Runs every layout with every secret and every message, 3 * 3 * 4 = 36 writes, each followed by a
// read with the same secret. The longest message is 256 bytes, or 2048 bits, and its frame adds at
// most 32; the layouts hold 2240, 2240 and 2520 bits, so all of them fit.
TEST_F(MessageCommandTest, TextsAndFilesComeBackExactlyWithAndWithoutPassword) {
    const std::string binary = work.Write("every-byte", AllByteValues());
    const std::string pass = "--password";
    const Layout layouts[] = {
        {"one file", {Folder("single", {{"cover.c", Groups(Twelves(80))}}) + "/cover.c"}},
        {"a folder", {EightFiles("folder")}},
        {"three passes",
         {Folder("p1", {{"a.c", Groups(Twelves(30))}}), Folder("p2", {{"b.c", Groups(Twelves(30))}}),
          Folder("p3", {{"c.c", Groups(Twelves(30))}})}},
    };
    struct Secret {
        const char* name;
        std::vector<std::string> args;
        // Holds the text for stdin first and then the environment, which is why a row that only
        // sets a variable begins with an empty string.
        RunInput input;
    };
    const Secret secrets[] = {
        {"no password", {}, {}},
        {"TESSEL_PASSWORD", {pass}, {"", {{"TESSEL_PASSWORD", "correct horse"}}}},
        {"password file", {"--password-file", PasswordFile("battery staple")}, {}},
    };
    struct Message {
        const char* name;
        std::vector<std::string> write;
        // The word OUT is a placeholder that the loop replaces with a fresh path for each run; it
        // must be the last argument to be noticed.
        std::vector<std::string> read;  // "OUT": read into a file
        std::string bytes;
    };
    // The literal is split before the e because a hex escape takes every hex digit that follows
    // it: unsplit, \x9fe would be read as one escape too large for a byte.
    const std::string utf8 = "Gr\xc3\xbc\xc3\x9f" "e aus \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x99\x82";
    const Message messages[] = {
        {"ASCII text", {"--text", "meet at noon"}, {"--text"}, "meet at noon"},
        {"UTF-8 text", {"--text", utf8}, {"--text"}, utf8},
        {"empty text", {"--text", ""}, {"--text"}, ""},
        {"every byte value", {"--file", binary}, {"--file", "OUT"}, AllByteValues()},
    };
    int run = 0;
    for (const Layout& layout : layouts)
        for (const Secret& secret : secrets)
            for (const Message& message : messages) {
                SCOPED_TRACE(std::string(layout.name) + ", " + secret.name + ", " + message.name);
                // Numbered by run, so no write meets the output folder of an earlier one.
                const std::string out = At("out" + std::to_string(++run));
                const RunResult write = Tessel(
                    Joined(Joined(Joined({"write"}, message.write), secret.args), Joined({"-o", out}, SourceArgs(layout))),
                    secret.input);
                ASSERT_EQ(write.status, 0) << write.err;
                EXPECT_EQ(write.out, kWritten);
                // Copies are named by the pass they come from, counted from zero in four digits,
                // so the last one listed begins with 0000_ for one pass and 0002_ for three. The
                // fixed zeros suit layouts of up to ten passes.
                EXPECT_EQ(ListFiles(out).back().substr(0, 5),
                          "000" + std::to_string(layout.sources.size() - 1) + "_");

                const bool intoFile = message.read.back() == "OUT";
                const std::string file = At("message" + std::to_string(run));
                std::vector<std::string> read = Joined({"read"}, message.read);
                // Replaced before secret.args and the source are appended, while the placeholder
                // is still the last word.
                if (intoFile) read.back() = file;
                const RunResult got = Tessel(Joined(Joined(read, secret.args), {out}), secret.input);
                EXPECT_EQ(got.status, 0) << got.err;
                EXPECT_EQ(got.err, "");
                EXPECT_EQ(got.out, intoFile ? "" : message.bytes);
                // A read to stdout leaves no file at this path, and Slurp gives an empty string
                // for a missing one, so one line checks both kinds of read.
                EXPECT_EQ(Slurp(file), intoFile ? message.bytes : "");
            }
}

// Framed messages ride on whatever carrier and source walk the bits take.
TEST_F(MessageCommandTest, TextsComeBackOverTheWideCarrierAndOverTrees) {
    const std::string tree = LoopTree("tree");
    const RunInput password = {"", {{"TESSEL_PASSWORD", "correct horse"}}};
    const std::vector<std::vector<std::string>> ways = {
        {"--carrier", "wide", "--password"}, {"--tree"}, {"--tree", "--carrier", "wide", "--password"}};
    int run = 0;
    for (const std::vector<std::string>& way : ways) {
        SCOPED_TRACE(way.back());
        const std::string out = At("wide" + std::to_string(++run));
        // With --tree the run gets the root and must find sub/ itself; without it, the folder that
        // holds the files is given directly.
        const std::string source = std::find(way.begin(), way.end(), "--tree") != way.end() ? tree : tree + "/sub";
        const RunResult write = Tessel(Joined(Joined({"write", "--text", "over the top"}, way), {"-o", out, source}), password);
        ASSERT_EQ(write.status, 0) << write.err;
        // The read repeats the options of the write but takes the output folder as its source. The
        // password stands in the environment of every run here, yet it is used only where
        // --password is given.
        const RunResult read = Tessel(Joined(Joined({"read", "--text"}, way), {out}), password);
        EXPECT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(read.out, "over the top");
    }
}

// A framed read need not be told the carrier: it reads the one given (wide
// for a tree, else basic) and then the other, and the frame's check tells
// which wrote the message. Bits are read with the carrier given alone.
TEST_F(MessageCommandTest, AFramedReadFindsTheMessageWhicheverCarrierWroteIt) {
    const std::string tree = LoopTree("tree");
    const RunInput password = {"", {{"TESSEL_PASSWORD", "correct horse"}}};
    struct Way {
        std::vector<std::string> write;
        std::vector<std::vector<std::string>> reads;
    };
    // Each list begins with a read that names no carrier and goes on with both carriers by name,
    // so every copy is also read with the one that did not write it.
    const std::vector<std::vector<std::string>> folderReads = {{}, {"--carrier", "basic"}, {"--carrier", "wide"}};
    const std::vector<std::vector<std::string>> treeReads = {
        {"--tree"}, {"--tree", "--carrier", "basic"}, {"--tree", "--carrier", "wide"}};
    const Way ways[] = {
        {{"--carrier", "basic"}, folderReads},
        {{"--carrier", "wide"}, folderReads},
        {{"--tree"}, treeReads},
        {{"--tree", "--carrier", "basic"}, treeReads},
    };
    // Four ways to write, each with and without a password, give 8 copies, and three reads of each
    // make 24. Every one must succeed without a word on stderr, so a failed first attempt with the
    // other carrier must stay silent.
    int run = 0;
    for (const Way& way : ways)
        for (const RunInput& secret : {RunInput{}, password}) {
            const std::vector<std::string> locked =
                secret.environment.empty() ? way.write : Joined(way.write, {"--password"});
            const std::string out = At("either" + std::to_string(++run));
            // Relies on --tree standing first in the lists above; elsewhere in a list it would go
            // unnoticed and the wrong path would be written.
            const bool isTree = way.write.front() == "--tree";
            const RunResult write =
                Tessel(Joined(Joined({"write", "--text", "either way"}, locked), {"-o", out, isTree ? tree : tree + "/sub"}),
                       secret);
            ASSERT_EQ(write.status, 0) << write.err;
            for (const std::vector<std::string>& read : way.reads) {
                const std::vector<std::string> args = secret.environment.empty() ? read : Joined(read, {"--password"});
                SCOPED_TRACE(std::to_string(run) + ": read " + ::testing::PrintToString(args));
                const RunResult got = Tessel(Joined(Joined({"read", "--text"}, args), {out}), secret);
                EXPECT_EQ(got.status, 0) << got.err;
                EXPECT_EQ(got.out, "either way");
                EXPECT_EQ(got.err, "");
            }
        }
    // The same copies read as bits: each carrier sees its own bits only.
    const std::string basicCopy = At("either1");
    const RunResult basicBits = Tessel({"read", "--carrier", "basic", basicCopy});
    const RunResult wideBits = Tessel({"read", "--carrier", "wide", basicCopy});
    EXPECT_EQ(NumberAfter(basicBits.out, "Size="), 896);
    // The two loops give the wide carrier choices beyond the 896 bits of the groups.
    EXPECT_GT(NumberAfter(wideBits.out, "Size="), 896);
    // The first 896 characters must differ as well: the wide carrier does not just append its
    // extra bits to those the basic one reads.
    EXPECT_NE(wideBits.out.substr(0, 896), basicBits.out.substr(0, 896));
}

// A password costs no bits, so capacity takes it as a write does, asks for
// none, and gives the same figure; that many bytes are written under it.
TEST_F(MessageCommandTest, TextCapacityIsTheSameUnderAPassword) {
    const std::string cover = EightFiles("src");
    // Taken without a password first; its whole output is the standard that each locked run must
    // match.
    const RunResult plain = Tessel({"capacity", "--text", cover});
    ASSERT_EQ(plain.status, 0);
    const long bytes = NumberAfter(plain.out, "Text capacity=");
    ASSERT_GT(bytes, 0);
    const RunInput environment = {"", {{"TESSEL_PASSWORD", "correct horse"}}};
    struct Case {
        std::vector<std::string> args;
        RunInput input;
    };
    const Case cases[] = {
        {{"--password"}, environment},
        {{"--password"}, {}},  // no terminal to ask on, and no need to
        {{"--password-file", PasswordFile("battery staple")}, {}},
    };
    for (const Case& c : cases) {
        const RunResult locked = Tessel(Joined(Joined({"capacity", "--text"}, c.args), {cover}), c.input);
        EXPECT_EQ(locked.status, 0) << locked.err;
        EXPECT_EQ(locked.out, plain.out);
        EXPECT_EQ(locked.err, "");
    }
    // A message of exactly the stated size must be written and read back under a password, and one
    // byte more must be refused with status 3 without leaving an output folder. Together these
    // show that the figure is neither too high nor too low.
    const std::string fits(static_cast<size_t>(bytes), 'p');
    EXPECT_EQ(Tessel({"write", "--password", "--text", fits, "-o", At("fits"), cover}, environment).status, 0);
    EXPECT_EQ(Tessel({"read", "--password", "--text", At("fits")}, environment).out, fits);
    EXPECT_EQ(Tessel({"write", "--password", "--text", fits + "p", "-o", At("over"), cover}, environment).status, 3);
    EXPECT_FALSE(fs::exists(At("over")));
}

TEST_F(MessageCommandTest, ANewlineEndsTheTextOnlyOnATerminal) {
    const std::string cover = EightFiles("src");
    ASSERT_EQ(Tessel({"write", "--text", "two\nlines", "-o", At("out"), cover}).status, 0);
    // Into a file the text comes out byte for byte, with the newline inside it kept and none added
    // at its end.
    EXPECT_EQ(Tessel({"read", "--text", At("out")}).out, "two\nlines");

    const PseudoTerminal terminal;
    // Stdout is on the terminal too, so the text appears in err, which holds the screen. Nothing
    // is typed, hence the empty conversation.
    const RunResult shown = OnTerminal({"--no-progress", "read", "--text", At("out")}, terminal, [] {}, true);
    EXPECT_EQ(shown.status, 0);
    // The terminal turns each newline into \r\n. The first belongs to the message; the second is
    // the one added so that the text ends its line.
    EXPECT_EQ(shown.err, "two\r\nlines\r\n");
}

TEST_F(MessageCommandTest, AReadThatFindsNothingSaysSoAndWritesNothing) {
    const std::string sources = EightFiles("src");
    const std::string right = PasswordFile("right");
    const std::string wrong = PasswordFile("wrong");
    ASSERT_EQ(Tessel({"write", "--text", "hidden", "--password-file", right, "-o", At("locked"), sources}).status, 0);
    ASSERT_EQ(Tessel({"write", "--text", "hidden", "-o", At("open"), sources}).status, 0);
    // The copy's groups reordered by bits written into it.
    std::mt19937 random(11);
    // 2240 bits are the whole capacity, so these bits claim every group of the locked copy and
    // nothing of the order that held the message is kept on purpose.
    ASSERT_EQ(Tessel({"write", "-m", RandomBits(random, 2240), "-o", At("reordered"), At("locked")}).status, 0);
    fs::copy(At("open"), At("cut"));
    // The six bytes of the message and its frame take at most 48 + 32 = 80 bits, which lie within
    // the 280 of this first file, so removing it takes the whole message away.
    fs::remove(At("cut/0000_part0.c"));
    // Covers whose groups stand in random orders.
    std::vector<std::string> noise;
    // Twelve covers of random bits without a frame test that chance orders are not taken for a
    // message. The fixed seed keeps the outcome the same from run to run.
    for (int seed = 0; seed < 12; ++seed) {
        noise.push_back(At("noise" + std::to_string(seed)));
        ASSERT_EQ(Tessel({"write", "-m", RandomBits(random, 2240), "-o", noise.back(), sources}).status, 0);
    }

    struct Case {
        std::string what;
        std::vector<std::string> args;
    };
    std::vector<Case> cases = {
        {"a wrong password", {"--text", "--password-file", wrong, At("locked")}},
        {"no password for a message under one", {"--text", At("locked")}},
        {"a password for a message under none", {"--text", "--password-file", right, At("open")}},
        {"sources that carry none", {"--text", sources}},
        {"sources that carry none, with a password", {"--text", "--password-file", right, sources}},
        {"groups reordered after the write", {"--text", At("reordered")}},
        {"groups reordered after the write, with the password", {"--text", "--password-file", right, At("reordered")}},
        {"the copies without their first file", {"--text", At("cut")}},
        {"the filler alone", {"--text", At("open") + "/0000_part7.c"}},
        {"into a file", {"--file", At("none/message"), "--password-file", wrong, At("locked")}},
    };
    // Numbers 0, 4 and 8 are read with a password and the other nine without, so both kinds of
    // read meet random orders.
    for (size_t i = 0; i < noise.size(); ++i)
        cases.push_back({"random orders " + std::to_string(i),
                         i % 4 == 0 ? std::vector<std::string>{"--text", "--password-file", right, noise[i]}
                                    : std::vector<std::string>{"--text", noise[i]}});
    // The folder has to exist, or the read into none/message would be refused for its path and not
    // for the missing message. It must still be empty after the loop.
    fs::create_directory(At("none"));
    for (const Case& c : cases) {
        const RunResult read = Tessel(Joined({"read"}, c.args));
        // Status 4 is kept for a read that ran but found nothing; bad input gives 2 and too little
        // room gives 3 in the tests below.
        EXPECT_EQ(read.status, 4) << c.what;
        EXPECT_EQ(read.out, "") << c.what;
        EXPECT_EQ(read.err, kNoMessage) << c.what;
    }
    EXPECT_EQ(ListFiles(At("none")), std::vector<std::string>{});
}

// K bytes fit and K + 1 do not; below 27 bits not even the empty message fits.
TEST_F(MessageCommandTest, TextCapacityIsExact) {
    struct Cover {
        std::string path;
        long bits;
    };
    // 5 * 28 = 140, and groups of 8 and 4 add 15 and 4. With a frame of 32 bits, 127 are left for
    // 15 whole bytes.
    const std::vector<int> justBelowSixteen = {12, 12, 12, 12, 12, 8, 4};  // 159 bits: 15 bytes
    // 140 again, with 12, 6 and 2 bits from the groups of 7, 5 and 3. That single bit more leaves
    // 128 for the message, so the byte count steps from 15 to 16.
    const std::vector<int> sixteen = {12, 12, 12, 12, 12, 7, 5, 3};         // 160 bits: 16 bytes
    const Cover covers[] = {
        {std::string(TESSEL_EXAMPLES_DIR) + "/inventory", 34},
        {Folder("159", {{"a.c", Groups(justBelowSixteen)}}), 159},
        {Folder("160", {{"a.c", Groups(sixteen)}}), 160},
        {Folder("2240", {{"a.c", Groups(Twelves(80))}}), 2240},
    };
    int run = 0;
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.path);
        const RunResult capacity = Tessel({"capacity", "--text", cover.path});
        ASSERT_EQ(capacity.status, 0);
        // Asserted, since the bounds below are computed from cover.bits and would mean nothing for
        // another capacity.
        ASSERT_EQ(NumberAfter(capacity.out, "Capacity="), cover.bits);
        const long bytes = NumberAfter(capacity.out, "Text capacity=");
        // Rebuilds the whole output from the two numbers, so an extra line or other wording fails
        // as well.
        EXPECT_EQ(capacity.out, "Capacity=" + std::to_string(cover.bits) + "\nText capacity=" +
                                    std::to_string(bytes) + " bytes\n");
        // Up to 271 bytes the frame takes at most 32 bits; beyond, 56.
        EXPECT_GE(bytes, std::min((cover.bits - 32) / 8, 271L));
        EXPECT_GE(bytes, (cover.bits - 56) / 8);

        const std::string fits(static_cast<size_t>(bytes), 'k');
        const std::string out = At("fits" + std::to_string(++run));
        EXPECT_EQ(Tessel({"write", "--text", fits, "-o", out, cover.path}).status, 0);
        EXPECT_EQ(Tessel({"read", "--text", out}).out, fits);

        const std::string refusedOut = At("refused" + std::to_string(run));
        const RunResult refused = Tessel({"write", "--text", fits + "k", "-o", refusedOut, cover.path});
        EXPECT_EQ(refused.status, 3);
        // The key here ends in a blank, not in '=', and the number behind it is the need of the
        // message with its one byte too many. It has to exceed what the cover holds, or the
        // refusal would contradict itself.
        EXPECT_GT(NumberAfter(refused.err, "The message needs "), cover.bits);
        EXPECT_TRUE(refused.err.ends_with(" bits; the sources hold " + std::to_string(cover.bits) + ".\n"))
            << refused.err;
        EXPECT_FALSE(fs::exists(refusedOut));
    }

    // One group of 8 carries 15 bits, since 8! is 40320 and lies between 2^15 and 2^16.
    const std::string small = Folder("15", {{"a.c", Groups({8})}});
    EXPECT_EQ(Tessel({"capacity", "--text", small}).out,
              "Capacity=15\nText capacity=none (a message needs at least 27 bits)\n");
    const RunResult empty = Tessel({"write", "--text", "", "-o", At("empty"), small});
    EXPECT_EQ(empty.status, 3);
    EXPECT_EQ(empty.err, "The message needs 27 bits; the sources hold 15.\n");
    EXPECT_FALSE(fs::exists(At("empty")));
}

TEST_F(MessageCommandTest, BitsFromStandardInputWriteWhatTheSameArgumentWrites) {
    const std::string cover = EightFiles("src");
    std::mt19937 random(5);
    const std::string longBits = RandomBits(random, 2000);
    ASSERT_EQ(Tessel({"write", "-m", longBits, "-o", At("argument"), cover}).status, 0);
    // One line end is dropped, be it \n or \r\n, and its absence is fine too. The lengths are
    // 2001, 2002 and 2000, and the differing sizes give each run its own output folder.
    for (const std::string& input : {longBits + "\n", longBits + "\r\n", longBits}) {
        const std::string out = At("stdin" + std::to_string(input.size()));
        const RunResult write = Tessel({"write", "-m", "-", "-o", out, cover}, {input, {}});
        EXPECT_EQ(write.status, 0) << write.err;
        for (const std::string& name : ListFiles(At("argument")))
            EXPECT_EQ(Slurp(out + "/" + name), Slurp(At("argument/" + name))) << name;
    }
    // Only a single line end is taken off, so the second newline of "1011\n\n" remains and is
    // refused like the blank in "10 1". Empty input is reported as a missing message.
    const std::pair<std::string, std::string> refused[] = {
        {"10 1\n", "Message should consists only \"1\" or \"0\" symbols\n"},
        {"1011\n\n", "Message should consists only \"1\" or \"0\" symbols\n"},
        {"", "Type Message for hidding\n"},
    };
    for (const auto& [input, err] : refused) {
        const RunResult write = Tessel({"write", "-m", "-", "-o", At("refused"), cover}, {input, {}});
        EXPECT_EQ(write.status, 2) << input;
        EXPECT_EQ(write.err, err) << input;
    }
    // All the refused runs share this path, so one check after the loop covers them.
    EXPECT_FALSE(fs::exists(At("refused")));
}

TEST_F(MessageCommandTest, BadInputIsRefusedBeforeAnythingIsWritten) {
    const std::string cover = EightFiles("src");
    // One group of 12 holds 28 bits, and naming the folder again as a second pass makes 56. A text
    // of 40 bytes needs 320 bits and a frame of 32, the 352 that the refusals name.
    const std::string small = Folder("small", {{"a.c", Groups({12})}});
    const std::string dest = At("dest");
    // Holds nothing but a line end, which is not part of a password, so the file counts as empty.
    const std::string empty = work.Write("empty-password", "\n");
    const std::string missing = At("missing");
    struct Case {
        std::vector<std::string> args;
        RunInput input;
        int status;
        // An empty string accepts whatever stderr says, as long as it says something; it is used
        // where two kinds of message are given at once.
        std::string err;  // the start of stderr
    };
    const std::vector<Case> cases = {
        {{"write", "--file", missing, "-o", dest, cover}, {}, 2, "Cannot read the file to hide: " + missing},
        {{"write", "--file", cover, "-o", dest, cover}, {}, 2, "Cannot read the file to hide: " + cover},
        {{"write", "--text", "x", "--password-file", missing, "-o", dest, cover}, {}, 2,
         "cannot read the password file " + missing},
        {{"write", "--text", "x", "--password-file", empty, "-o", dest, cover}, {}, 2, "the password from the password file"},
        {{"write", "--text", "x", "--password", "-o", dest, cover}, {"", {{"TESSEL_PASSWORD", ""}}}, 2,
         "the password from TESSEL_PASSWORD is empty"},
        {{"write", "--text", "x", "--password", "-o", dest, cover}, {}, 2, "a password is needed"},
        {{"read", "--text", "--password", cover}, {}, 2, "a password is needed"},
        {{"write", "--text", std::string(40, 'x'), "-o", dest, small}, {}, 3,
         "The message needs 352 bits; the sources hold 28."},
        {{"write", "--text", std::string(40, 'x'), "-o", dest, small, "--next", small}, {}, 3,
         "The message needs 352 bits; the sources hold 56."},
        {{"write", "-m", "1", "--password", "-o", dest, cover}, {}, 2, "A password goes with --text or --file"},
        {{"write", "-m", "1", "--password-file", empty, "-o", dest, cover}, {}, 2, "A password goes with --text or --file"},
        {{"read", "--password", cover}, {}, 2, "A password goes with --text or --file"},
        {{"write", "-o", dest, cover}, {}, 2, "Give the message to hide: -m BITS, --text TEXT or --file PATH"},
        {{"write", "-m", "1", "--text", "x", "-o", dest, cover}, {}, 2, ""},
        {{"write", "--text", "x", "--file", cover, "-o", dest, cover}, {}, 2, ""},
        {{"read", "--text", "--file", At("out"), cover}, {}, 2, ""},
        {{"capacity", "--password", cover}, {}, 2, "A password goes with --text\n"},
        {{"capacity", "--password-file", empty, cover}, {}, 2, "A password goes with --text\n"},
        {{"read", "--file", At("no-folder/out"), cover}, {}, 2, "Cannot write the message to " + At("no-folder/out")},
        {{"read", "--file", cover, cover}, {}, 2, "Cannot write the message to " + cover},
        {{"read", "--file", cover + "/part0.c", cover}, {}, 2,
         "Cannot write the message to " + cover + "/part0.c: it is a source"},
    };
    for (const Case& c : cases) {
        const RunResult run = Tessel(c.args, c.input);
        EXPECT_EQ(run.status, c.status) << c.err;
        // Both halves are needed: every text starts with an empty string, so without the second a
        // row with no expected words would accept a silent refusal.
        EXPECT_TRUE(run.err.starts_with(c.err) && !run.err.empty()) << run.err;
        EXPECT_EQ(run.out, "") << c.err;
    }
    // Every write in the table names this folder, so a single one that wrote before checking its
    // input would leave it behind.
    EXPECT_FALSE(fs::exists(dest));
    EXPECT_FALSE(fs::exists(At("out")));
    EXPECT_EQ(ListFiles(cover).size(), 8u);
    // One row asks to read into this very source, so its text must still be what was generated.
    EXPECT_EQ(Slurp(cover + "/part0.c"), Groups(Twelves(10)));
}

TEST_F(MessageCommandTest, APasswordFileComesBeforeTheEnvironment) {
    const std::string cover = EightFiles("src");
    const RunInput environment = {"", {{"TESSEL_PASSWORD", "from environment"}}};
    ASSERT_EQ(Tessel({"write", "--text", "x", "--password-file", PasswordFile("from file"), "-o", At("out"), cover},
                     environment)
                  .status,
              0);
    // Status 4 shows that the write did not use the variable although it was set; the next read
    // shows that it used the file's password, without the line end in that file.
    EXPECT_EQ(Tessel({"read", "--text", "--password", At("out")}, environment).status, 4);
    EXPECT_EQ(Tessel({"read", "--text", "--password", At("out")}, {"", {{"TESSEL_PASSWORD", "from file"}}}).out, "x");
}

TEST_F(MessageCommandTest, ATerminalIsAskedForThePasswordWithoutEcho) {
    const std::string cover = EightFiles("src");
    const PseudoTerminal writing;
    const RunResult write = OnTerminal({"--no-progress", "write", "--password", "--text", "by hand", "-o", At("out"), cover},
                                       writing, [&] {
                                           // Typing has to wait for the prompt: a terminal echoes
                                           // what arrives while its echo is still on, and the
                                           // password would then appear on the screen compared
                                           // below.
                                           writing.AwaitText("Password: ");
                                           writing.Type("s3cret\n");
                                           writing.AwaitText("Password again: ");
                                           writing.Type("s3cret\n");
                                       });
    EXPECT_EQ(write.status, 0);
    // Stdout goes to a file here, so this line does not appear among the prompts on the terminal.
    EXPECT_EQ(write.out, kWritten);
    // The terminal shows the line ends of the entries only.
    EXPECT_EQ(write.err, "Password: \r\nPassword again: \r\n");

    const PseudoTerminal reading;
    const RunResult read = OnTerminal({"--no-progress", "read", "--password", "--text", At("out")}, reading, [&] {
        // A read asks once, not twice as the write does.
        reading.AwaitText("Password: ");
        reading.Type("s3cret\n");
    });
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.out, "by hand");
    EXPECT_EQ(read.err, "Password: \r\n");
}

// A frame is sized to every pass before the first copy is made, so the
// terminal is asked for more sources up front, never between passes.
TEST_F(MessageCommandTest, ATerminalCanAddPassesBeforeAnythingIsWritten) {
    // Two groups of 12 hold 56 bits. The five bytes of "hello" take 40 and the frame 27, which
    // makes 67: too many for one of these folders, but not for both with 112.
    const std::string first = Folder("first", {{"a.c", Groups(Twelves(2))}});
    const std::string second = Folder("second", {{"b.c", Groups(Twelves(2))}});
    const std::string question =
        "The message needs 67 bits; the sources hold 56. Add the sources of one more pass? [y/N] ";
    const std::string nextPass = "Sources of the next pass (file or folder): ";

    const PseudoTerminal refusing;
    const RunResult refused = OnTerminal({"--no-progress", "write", "--text", "hello", "-o", At("no"), first}, refusing,
                                         [&] {
                                             refusing.AwaitText(question);
                                             refusing.Type("n\n");
                                         });
    EXPECT_EQ(refused.status, 3);
    // The typed n and its line end show on the screen because this answer is echoed, unlike a
    // password. The refusal then repeats the figures of the question.
    EXPECT_EQ(refused.err, question + "n\r\nThe message needs 67 bits; the sources hold 56.\r\n");
    EXPECT_FALSE(fs::exists(At("no")));

    const PseudoTerminal adding;
    const RunResult added = OnTerminal({"--no-progress", "write", "--text", "hello", "-o", At("yes"), first}, adding,
                                       [&] {
                                           // Each answer waits for its own question, so the order
                                           // of the two prompts is checked along with their words.
                                           adding.AwaitText(question);
                                           adding.Type("y\n");
                                           adding.AwaitText(nextPass);
                                           adding.Type(second + "\n");
                                       });
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(added.out, kWritten);
    EXPECT_EQ(added.err, question + "y\r\n" + nextPass + second + "\r\n");
    // The folder typed in by hand is numbered as the second pass, just as if --next had named it.
    EXPECT_EQ(ListFiles(At("yes")), (std::vector<std::string>{"0000_a.c", "0001_b.c"}));
    // The read gets only the output folder and puts the message together from both passes.
    EXPECT_EQ(Tessel({"read", "--text", At("yes")}).out, "hello");
}

}  // namespace
