/*
 * Runs the tessel program with real arguments and checks its exit status, both output streams and
 * the files it leaves. A test lays out sources with Folder, calls Tessel with an argument list,
 * then compares the RunResult and, after a write, the copies. Message lengths are chosen against
 * the known capacities of the sample sources, so a change to kThreeDecls, kFourDecls, kLoops or
 * kProgram shifts the expected numbers in several tests. The statuses told apart are 0 for
 * success, 1 for an operation that failed, 2 for refused usage or input and 3 for a message that
 * did not fit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CommandRun.h"

namespace {

namespace fs = std::filesystem;
using tessel::testing::CommandTest;
using tessel::testing::ListFiles;
using tessel::testing::Quoted;
using tessel::testing::RunResult;
using tessel::testing::Slurp;

// The tests expect 2 bits from this source, which fits the 3! = 6 orders of three declarations: 2
// bits need 4 of them, 3 bits would need 8.
const std::string kThreeDecls =
    "void f(void)\r\n{\r\n    int a;\r\n    long b;\r\n    char c;\r\n}\r\n";
// Four declarations have 4! = 24 orders, enough for the 16 values of 4 bits but not for the 32 of
// 5, and the tests count on 4.
const std::string kFourDecls =
    "int g(int n)\n{\n    int w;\n    int x;\n    int y;\n    int z;\n    return n;\n}\n";
// No group; for the wide carrier an increment in a for, a comparison and a
// decrement: 3 * 2 * 3 = 18 forms, 4 bits.
const std::string kLoops =
    "int sum(int n)\n{\n    int s = 0;\n    for (int i = 0; i < n; i++)\n        s += i;\n"
    "    while (s > n)\n        s--;\n    return s;\n}\n";

class TesselCommandTest : public CommandTest {};

TEST_F(TesselCommandTest, CapacityOfAFileAndOfAFolder) {
    const std::string folder = Folder("src", {{"three.c", kThreeDecls}, {"four.cpp", kFourDecls}});

    const RunResult file = Tessel({"capacity", folder + "/three.c"});
    EXPECT_EQ(file.status, 0);
    EXPECT_EQ(file.out, "Capacity=2\n");

    // A folder's capacity is the sum over its files, each rounded down to whole bits on its own: 2
    // + 4 = 6.
    const RunResult all = Tessel({"capacity", folder});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.out, "Capacity=6\n");
    EXPECT_EQ(all.err, "");
}

TEST_F(TesselCommandTest, WriteThenReadGivesTheMessageFollowedByZeros) {
    const std::string folder = Folder("src", {{"three.c", kThreeDecls}, {"four.cpp", kFourDecls}});

    // Four bits go into sources that hold six, so the read below returns 1011 and then 00. The
    // length of the message is not kept, and a reader sees the full capacity.
    const RunResult write = Tessel({"write", "-m", "1011", "-o", At("out/new"), folder});
    EXPECT_EQ(write.status, 0);
    EXPECT_EQ(write.out, "Message was completely written.\n");
    // The four digits before each name count the passes from zero; a write without --next has only
    // pass 0000.
    EXPECT_EQ(ListFiles(At("out/new")), (std::vector<std::string>{"0000_four.cpp", "0000_three.c"}));

    const RunResult read = Tessel({"read", At("out/new")});
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.out, "101100\nReading complited. Size=6 bit\n");
}

TEST_F(TesselCommandTest, TheWideCarrierIsChosenOnTheCommandLine) {
    const std::string folder = Folder("src", {{"three.c", kThreeDecls}, {"sum.c", kLoops}});
    // The basic carrier finds nothing in sum.c, so only the 2 bits of three.c count. The wide one
    // adds the 4 bits of the loops, and the option works on either side of the subcommand.
    EXPECT_EQ(Tessel({"capacity", folder}).out, "Capacity=2\n");
    EXPECT_EQ(Tessel({"capacity", "--carrier", "wide", folder}).out, "Capacity=6\n");
    EXPECT_EQ(Tessel({"--carrier", "wide", "capacity", folder}).out, "Capacity=6\n");

    for (const std::string jobs : {"1", "3"}) {
        const RunResult write = Tessel({"write", "--carrier", "wide", "-j", jobs, "-m", "11010", "-o",
                                        At("out" + jobs), folder});
        EXPECT_EQ(write.status, 0);
        EXPECT_EQ(write.out, "Message was completely written.\n");
    }
    // The number of jobs must not change the bytes written. The comparison with kLoops then shows
    // that the loops really took up bits, since two untouched copies would be equal as well.
    EXPECT_EQ(Slurp(At("out1/0000_sum.c")), Slurp(At("out3/0000_sum.c")));
    EXPECT_NE(Slurp(At("out1/0000_sum.c")), kLoops);
    EXPECT_EQ(Tessel({"read", "--carrier", "wide", At("out1")}).out, "110100\nReading complited. Size=6 bit\n");
}

// A tree is a project, so it takes the wide carrier unless told otherwise; a
// file or folder keeps the basic one.
TEST_F(TesselCommandTest, TheCarrierDefaultsToWideForATreeOnly) {
    const std::string folder = Folder("src", {{"three.c", kThreeDecls}, {"lib/sum.c", kLoops}});
    // The rows without --carrier show the defaults, and the others show that an explicit carrier
    // wins. With lib/sum.c alone the basic carrier has 0 bits and the wide one 4, so the two
    // cannot be mistaken for each other.
    const std::pair<std::vector<std::string>, std::string> capacities[] = {
        {{"capacity", folder}, "Capacity=2\n"},
        {{"capacity", folder + "/lib"}, "Capacity=0\n"},
        {{"capacity", "--carrier", "wide", folder + "/lib"}, "Capacity=4\n"},
        {{"capacity", "--tree", folder}, "Capacity=6\n"},
        {{"capacity", "--tree", "--carrier", "wide", folder}, "Capacity=6\n"},
        {{"capacity", "--tree", "--carrier", "basic", folder}, "Capacity=2\n"},
        {{"--carrier", "basic", "capacity", "--tree", folder}, "Capacity=2\n"},
    };
    for (const auto& [args, out] : capacities) EXPECT_EQ(Tessel(args).out, out) << ::testing::PrintToString(args);

    // Six bits fill the tree exactly, 2 in three.c and 4 in lib/sum.c, so the read gives the
    // message back without trailing zeros.
    ASSERT_EQ(Tessel({"write", "--tree", "-m", "110101", "-o", At("mirror"), folder}).status, 0);
    EXPECT_EQ(Tessel({"read", "--tree", At("mirror")}).out, "110101\nReading complited. Size=6 bit\n");
    // Bits are read with the carrier given, and no other.
    EXPECT_NE(Tessel({"read", "--tree", "--carrier", "basic", At("mirror")}).out.find("Size=2 bit"), std::string::npos);
    EXPECT_NE(Slurp(At("mirror") + "/lib/sum.c"), kLoops);

    ASSERT_EQ(Tessel({"write", "--tree", "--carrier", "basic", "-m", "11", "-o", At("basic"), folder}).status, 0);
    EXPECT_EQ(Tessel({"read", "--tree", "--carrier", "basic", At("basic")}).out, "11\nReading complited. Size=2 bit\n");
    // In a basic write the loops carry nothing, and the copy of lib/sum.c has to equal its source
    // byte for byte.
    EXPECT_EQ(Slurp(At("basic") + "/lib/sum.c"), kLoops);
}

TEST_F(TesselCommandTest, ReadOfSourcesWithoutGroupsPrintsAnEmptyBitsLine) {
    const std::string folder = Folder("src", {{"g.c", "int counter;\n"}});
    const RunResult read = Tessel({"read", folder});
    EXPECT_EQ(read.status, 0);
    // Having no bits is not an error: the line for them is still printed, empty, before the size.
    EXPECT_EQ(read.out, "\nReading complited. Size=0 bit\n");
}

TEST_F(TesselCommandTest, NextPathsCarryTheRestOfTheMessageInLaterPasses) {
    const std::string first = Folder("first", {{"three.c", kThreeDecls}});
    const std::string second = Folder("second", {{"four.c", kFourDecls}});
    const std::string third = Folder("third", {{"three.c", kThreeDecls}});

    // The passes hold 2, 4 and 2 bits, so the eight bits are used up exactly: 11, 0101 and 10. If
    // a pass were lost or started the message afresh, the read below would differ.
    const RunResult write = Tessel({"write", "-m", "11010110", "-o", At("out"), first, "--next", second,
                              "--next", third});
    EXPECT_EQ(write.status, 0);
    EXPECT_EQ(write.out, "Message was completely written.\n");
    EXPECT_EQ(ListFiles(At("out")),
              (std::vector<std::string>{"0000_three.c", "0001_four.c", "0002_three.c"}));

    // One read of the whole destination joins the passes again, the number in front of each name
    // telling them apart, even though two of the sources share the name three.c.
    EXPECT_EQ(Tessel({"read", At("out")}).out, "11010110\nReading complited. Size=8 bit\n");
}

TEST_F(TesselCommandTest, IncompleteWriteWithoutATerminalAnswersNo) {
    const std::string folder = Folder("src", {{"three.c", kThreeDecls}});
    // Three bits do not fit into the 2 of three.c, so the program asks whether to continue. With
    // no terminal to answer, it takes that as no and ends with status 3, and the copy from the
    // finished pass stays in place.
    const RunResult write = Tessel({"write", "-m", "111", "-o", At("out"), folder});
    EXPECT_EQ(write.status, 3);
    EXPECT_EQ(write.out, "");
    EXPECT_EQ(write.err, "Only part of mesage was written.Continue ?\n");
    EXPECT_EQ(ListFiles(At("out")), std::vector<std::string>{"0000_three.c"});
}

TEST_F(TesselCommandTest, BadUsageAndInputExitWithStatusTwo) {
    const std::string folder = Folder("src", {{"three.c", kThreeDecls}});
    work.Write("plain-file", "");
    // The name looks like a source but the path is a named pipe. Opening one to read waits for a
    // writer, so a program that did not check the kind of file first would hang here.
    ASSERT_EQ(mkfifo(At("pipe.c").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        std::string err;  // the whole of stderr, or empty to check only the status
    };
    const Case cases[] = {
        {{"read", At("pipe.c")}, "Not a file or folder: " + At("pipe.c") + "\n"},
        {{"write", "-m", "", "-o", At("out"), folder}, "Type Message for hidding\n"},
        {{"capacity", "--carrier", "fancy", folder}, ""},
        {{"write", "-m", "01a1", "-o", At("out"), folder},
         "Message should consists only \"1\" or \"0\" symbols\n"},
        {{"write", "-m", "0 1", "-o", At("out"), folder},
         "Message should consists only \"1\" or \"0\" symbols\n"},
        {{"capacity", At("nowhere")}, "No such file or folder: " + At("nowhere") + "\n"},
        {{"write", "-m", "1", "-o", At("out"), folder, "--next", At("nowhere")},
         "No such file or folder: " + At("nowhere") + "\n"},
        {{"write", "-m", "1", "-o", At("plain-file"), folder},
         "Destination is not a folder: " + At("plain-file") + "\n"},
        {{}, ""},
        {{"read"}, ""},
        {{"write", "-m", "1", folder}, ""},
        {{"capacity", folder, "--bogus"}, ""},
        {{"-j", "0", "capacity", folder}, ""},
        {{"capacity", "--jobs", "many", folder}, ""},
    };
    // Each refusal has to say something on stderr and nothing on stdout, also where the exact text
    // is left open because err is empty.
    for (const Case& c : cases) {
        const RunResult run = Tessel(c.args);
        // front() on an empty vector is undefined, and one case runs the program without
        // arguments.
        const std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(run.status, 2) << shown;
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err) << shown;
        }
        EXPECT_NE(run.err, "") << shown;
        EXPECT_EQ(run.out, "") << shown;
    }
    // Several cases name this destination, one of them with a good first path and a bad --next
    // path. It must not exist, so the arguments are checked as a whole before the first pass
    // writes anything.
    EXPECT_FALSE(fs::exists(At("out")));
}

TEST_F(TesselCommandTest, ErrorThatEndsTheOperationExitsWithStatusOne) {
    // The destination is the source folder, which holds a source under the
    // name that the copy of three.c would take: it must survive.
    const std::string folder = Folder("src", {{"three.c", kThreeDecls}, {"0000_three.c", kFourDecls}});
    const RunResult write = Tessel({"write", "-m", "1111", "-o", folder, folder});
    EXPECT_EQ(write.status, 1);
    // The error has to name the file that stood in the way, and the comparison below shows that
    // its content was left alone.
    EXPECT_NE(write.err.find(folder + "/0000_three.c"), std::string::npos) << write.err;
    EXPECT_EQ(write.out, "");
    EXPECT_EQ(Slurp(folder + "/0000_three.c"), kFourDecls);
}

TEST_F(TesselCommandTest, TraceGoesToStderrOnlyWhenAsked) {
    const std::string file = Folder("src", {{"three.c", kThreeDecls}}) + "/three.c";
    const RunResult quiet = Tessel({"capacity", "--no-progress", file});
    EXPECT_EQ(quiet.err, "");

    const RunResult traced = Tessel({"--trace", "capacity", file});
    EXPECT_EQ(traced.out, "Capacity=2\n");
    // The trace lists declarations as they are found; the first and the last of three.c stand for
    // the whole list.
    EXPECT_NE(traced.err.find("adding_l int a\n"), std::string::npos) << traced.err;
    EXPECT_NE(traced.err.find("adding_l char c\n"), std::string::npos) << traced.err;
}

TEST_F(TesselCommandTest, JobsBeforeOrAfterTheSubcommandChangeNothingShown) {
    const std::string folder = Folder("src", {{"a.c", kThreeDecls}, {"b.c", kFourDecls}, {"c.c", kThreeDecls}});
    // The sources hold 2 + 4 + 2 = 8 bits, the length of the message, so a file handled out of
    // turn would change the bits of others. The trace is on in both runs to show that its lines
    // keep their order with three jobs too.
    const RunResult sequential = Tessel({"--trace", "-j", "1", "write", "-m", "10110101", "-o", At("one"), folder});
    const RunResult parallel = Tessel({"write", "--trace", "-m", "10110101", "-o", At("three"), folder, "--jobs", "3"});
    EXPECT_EQ(sequential.status, 0);
    EXPECT_EQ(parallel.status, sequential.status);
    EXPECT_EQ(parallel.out, sequential.out);
    EXPECT_EQ(parallel.err, sequential.err);
    EXPECT_EQ(ListFiles(At("three")), ListFiles(At("one")));
    for (const std::string& name : ListFiles(At("one")))
        EXPECT_EQ(Slurp(At("three") + "/" + name), Slurp(At("one") + "/" + name)) << name;
}

TEST_F(TesselCommandTest, HelpAndVersionExitWithStatusZero) {
    const RunResult version = Tessel({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string(TESSEL_VERSION) + "\n");

    const RunResult help = Tessel({"write", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--next"), std::string::npos);
}

// The examples carry a message of their full capacity and give it back.
TEST_F(TesselCommandTest, ExamplesRoundTripAtFullCapacity) {
    const std::string examples = std::string(TESSEL_EXAMPLES_DIR) + "/inventory";
    const RunResult capacity = Tessel({"capacity", examples});
    ASSERT_EQ(capacity.status, 0);
    // The capacity is read from the number after the equals sign in "Capacity=N".
    const int bits = std::stoi(capacity.out.substr(capacity.out.find('=') + 1));
    // A floor on the capacity keeps the round trip from passing on examples that carry next to
    // nothing.
    ASSERT_GE(bits, 16);
    std::string message;
    // Repeats 1101 until the capacity is filled. The pattern is uneven, so bits that are shifted
    // or swapped tend to show.
    for (int i = 0; i < bits; ++i) message += "1101"[i % 4];

    EXPECT_EQ(Tessel({"write", "-m", message, "-o", At("out"), examples}).status, 0);
    EXPECT_EQ(Tessel({"read", At("out")}).out,
              message + "\nReading complited. Size=" + std::to_string(bits) + " bit\n");
    // Writing must not use up or add places for bits: the copies have the same capacity as the
    // examples.
    EXPECT_EQ(Tessel({"capacity", At("out")}).out, capacity.out);
}

// A C program with a Makefile, as a project tree.
const std::vector<std::pair<std::string, std::string>> kProgram = {
    {"Makefile", "prog: main.c lib/sum.c lib/sum.h\n\tcc -o prog main.c lib/sum.c\n"},
    {"lib/sum.h", "int sum(int n);\n"},
    {"lib/sum.c",
     "#include \"sum.h\"\n\nint sum(int n)\n{\n    int total;\n    int k;\n    long unused;\n"
     "    total = 0;\n    unused = 0;\n    for (k = 1; k <= n; k++)\n        total += k;\n"
     "    return total + (int)unused;\n}\n"},
    {"main.c",
     "#include <stdio.h>\n#include \"lib/sum.h\"\n\nint main(void)\n{\n    int first;\n    int second;\n"
     "    int third;\n    first = sum(3);\n    second = sum(4);\n    third = 2;\n"
     "    printf(\"%d %d %d\\n\", first, second, third);\n    return 0;\n}\n"},
};

// What a shell command prints, which must succeed.
std::string Printed(const std::string& command, const fs::path& outFile) {
    const std::string redirected = command + " >" + Quoted(outFile.string()) + " 2>&1";
    // std::system returns the shell's wait status, which is 0 only for a command that ran and
    // exited with 0. On failure the captured text goes into the message.
    EXPECT_EQ(std::system(redirected.c_str()), 0) << command << ": " << Slurp(outFile);
    return Slurp(outFile);
}

TEST_F(TesselCommandTest, TreeMirrorBuildsAndRunsAsTheOriginal) {
    const std::string tree = Folder("tree", kProgram);
    const RunResult capacity = Tessel({"capacity", "--tree", tree});
    EXPECT_EQ(capacity.out, "Capacity=6\n");
    // The write comes before the builds below, because building leaves prog in the tree and the
    // mirror would then take it along.
    const RunResult write = Tessel({"write", "--tree", "-m", "111111", "-o", At("mirror"), tree});
    EXPECT_EQ(write.status, 0) << write.err;
    EXPECT_EQ(write.out, "Message was completely written.\n");
    EXPECT_EQ(Tessel({"read", "--tree", At("mirror")}).out, "111111\nReading complited. Size=6 bit\n");
    // Both sources must differ from their copies; otherwise the equal output below would prove
    // nothing about changed code.
    EXPECT_NE(Slurp(At("mirror") + "/main.c"), Slurp(tree + "/main.c"));
    EXPECT_NE(Slurp(At("mirror") + "/lib/sum.c"), Slurp(tree + "/lib/sum.c"));

    // GTEST_SKIP returns from the test, so it stands after the checks that need no compiler, and
    // those run on every machine.
    if (std::system("cc --version >/dev/null 2>&1 && make --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "cc and make are needed";
    const auto built = [&](const std::string& folder) {
        // The redirection binds to the last command of the && list, so run.out holds what prog
        // prints and not what make says. If make fails, the list fails and Printed reports it.
        return Printed("make -s -C " + Quoted(folder) + " && " + Quoted(folder + "/prog"), At("run.out"));
    };
    // Both calls use the same run.out, which works because each returns the text before the other
    // starts. The mirror can be built only if the Makefile and the header were copied along with
    // the sources.
    EXPECT_EQ(built(At("mirror")), built(tree));
    // The values follow from the program: sum(3) = 1 + 2 + 3 = 6, sum(4) = 10, and third is 2.
    EXPECT_EQ(built(At("mirror")), "6 10 2\n");
}

// In the classic layout a tree's copy is the copy that a folder's write makes.
TEST_F(TesselCommandTest, TreeInTheClassicLayoutWritesTheDescribedBytes) {
    // Index 3 is main.c, so the order of the entries in kProgram matters here and in the last
    // test.
    const std::string tree = Folder("tree", {kProgram[3]});
    ASSERT_EQ(Tessel({"write", "--tree", "--carrier", "basic", "--layout", "classic", "-m", "11", "-o", At("mirror"), tree})
                  .status,
              0);
    ASSERT_EQ(Tessel({"write", "-m", "11", "-o", At("out"), tree}).status, 0);
    EXPECT_EQ(Slurp(At("mirror") + "/main.c"), Slurp(At("out") + "/0000_main.c"));
    // main.c is laid out with plain line feeds, so a CRLF in the copy shows that the classic
    // layout was applied and the text was not merely copied.
    EXPECT_NE(Slurp(At("mirror") + "/main.c").find("\r\n"), std::string::npos);
}

TEST_F(TesselCommandTest, TreeRefusalsExitWithStatusTwoOrThree) {
    const std::string tree = Folder("tree", kProgram);
    Folder("full", {{"x", ""}});
    // In turn: a destination inside the tree, a destination that is not empty, --next together
    // with --tree, a file given as the tree, and ten bits for a tree that holds six. Only the last
    // is a matter of capacity and gives 3.
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"write", "--tree", "-m", "1", "-o", tree + "/inside", tree}, 2},
        {{"write", "--tree", "-m", "1", "-o", At("full"), tree}, 2},
        {{"write", "--tree", "-m", "1", "-o", At("mirror"), tree, "--next", tree}, 2},
        {{"capacity", "--tree", tree + "/main.c"}, 2},
        {{"write", "--tree", "-m", "1111111111", "-o", At("mirror"), tree}, 3},
    };
    for (const auto& [args, status] : cases) {
        const RunResult run = Tessel(args);
        EXPECT_EQ(run.status, status) << args[4];
        EXPECT_NE(run.err + run.out, "");
    }
    // Unlike a folder's write, which keeps the copies of a finished pass, a tree's write that does
    // not fit leaves no destination at all.
    EXPECT_FALSE(fs::exists(At("mirror")));
    EXPECT_FALSE(fs::exists(tree + "/inside"));
    EXPECT_EQ(ListFiles(At("full")), std::vector<std::string>{"x"});
}

// A file that cannot be read (as a user without rights to it) and a disk
// that fills up (a limit on the size of a written file) end the write with
// the file named, and leave neither a mirror nor anything beside it. As root,
// whom no file's rights stop, the unreadable file is met as the user nobody,
// who runs a copy of the program that it can reach.
TEST_F(TesselCommandTest, TreeWriteThatFailsLeavesNoMirror) {
    const std::string tree = Folder("tree", kProgram);
    // At 64 KiB this file is far over the size limit set below, while the files of kProgram are
    // far under it, so it is the one whose copy hits the limit.
    work.Write("tree/big.bin", std::string(64 * 1024, 'x'));
    work.Write("tree/secret.txt", "hidden\n");
    fs::create_directories(At("out"));
    // The user nobody has to be able to create the mirror here; otherwise the write would fail for
    // that reason and not because of secret.txt.
    fs::permissions(At("out"), fs::perms::all);
    fs::permissions(tree + "/secret.txt", fs::perms::none);
    struct Case {
        std::string wrapper;
        std::string named;
    };
    // Going over the limit normally kills a process with SIGXFSZ. An ignored signal stays ignored
    // across exec, so the write call fails instead and the program can report it. After bash -c
    // the first argument becomes $0, which is the program, and the rest are its arguments.
    std::vector<Case> cases = {{"bash -c 'trap \"\" XFSZ; ulimit -f 16; exec \"$0\" \"$@\"'", "big.bin"}};
    const std::string asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    std::string unreachable;  // why the unreadable file cannot be met, if it cannot
    if (geteuid() != 0) {
        cases.push_back({"", "secret.txt"});
    } else if (std::system("setpriv --version >/dev/null 2>&1") != 0) {
        unreachable = "setpriv is not installed, so the test cannot run the program as the user nobody";
    } else {
        const std::string program = UseSharedCopyOfTessel();
        // Tries as nobody what the run will need: executing the program, reading a source and
        // writing to the destination's parent. Without this, a closed folder higher up would look
        // like a failure of the program.
        const std::string reach = asNobody + " sh -c " +
                                  Quoted("test -x " + Quoted(program) + " && test -r " + Quoted(tree + "/main.c") +
                                         " && test -w " + Quoted(At("out")));
        if (std::system(reach.c_str()) == 0)
            cases.push_back({asNobody, "secret.txt"});
        else
            unreachable = "the user nobody cannot reach " + work.path().string() +
                          " (a folder above it is closed to other users), so the test cannot run the program as it";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const RunResult write =
            Tessel({"write", "--tree", "-m", "1", "-o", At("out/mirror"), tree}, {}, c.wrapper);
        EXPECT_EQ(write.status, 1);
        EXPECT_NE(write.err.find(c.named), std::string::npos) << write.err;
        EXPECT_EQ(write.err.find(".tessel-"), std::string::npos) << write.err;
        EXPECT_EQ(ListFiles(At("out")), std::vector<std::string>{});
    }
    fs::permissions(tree + "/secret.txt", fs::perms::owner_read);
    EXPECT_EQ(Slurp(tree + "/main.c"), kProgram[3].second);
    // The skip comes last, so the case of the full disk has been checked in any event and only the
    // one left out is reported.
    if (!unreachable.empty()) GTEST_SKIP() << "The unreadable file is not tried: " << unreachable;
}

}  // namespace
