// Inputs that a careless program would choke on: each gives a clear outcome,
// never waits for a writer, and stays within its memory bound.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "faults/TesselRun.h"

namespace tessel::testing {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kMB = 1 << 20;
#ifdef TESSEL_SANITIZED
// Sanitizers slow the parse tenfold and keep memory of their own: smaller
// inputs, and no memory bound.
constexpr int64_t kLarge = 10 * kMB;
constexpr bool kMeasureMemory = false;
#else
constexpr int64_t kLarge = 100 * kMB;
constexpr bool kMeasureMemory = true;
#endif

// One group of three declarations: 2 bits.
const std::string kCarrier = "void f(void)\r\n{\r\n    int a;\r\n    long b;\r\n    char c;\r\n}\r\n";

// Fields that a case leaves out still count: without out or err, that stream must stay empty. The
// designated initializers in kCases must name the fields in the order declared here.
struct Invocation {
    std::vector<std::string> args{};
    std::vector<std::string> environment{};
    std::string out{};
    std::string err{};
    // A negative value turns the memory check off.
    int64_t inputBytes = -1;   // the peak memory must stay within 3 times this + 30 MB
    std::string destination{};  // a write's; it must hold exactly copies
    std::vector<std::string> copies{};
};

struct HostileCase {
    const char* what;
    int status;
    // Makes the input in folder and says how to run over it and what comes out.
    std::function<Invocation(const fs::path& folder)> setUp;
};

std::string Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before a run starts. Returning the path lets a case write a file inside its argument list.
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

// head, count copies of fill, tail: written piece by piece, so that this
// process stays small (a started child's peak memory counts from it).
int64_t WriteLarge(const fs::path& file, const std::string& head, char fill, int64_t count,
                   const std::string& tail) {
    std::ofstream out(file, std::ios::binary);
    out << head;
    const std::string piece(kMB, fill);
    // Each piece is 1 MB, and the last is cut to what remains. The size returned becomes
    // inputBytes and so sets the memory bound.
    for (int64_t done = 0; done < count; done += kMB)
        out.write(piece.data(), static_cast<std::streamsize>(std::min<int64_t>(kMB, count - done)));
    out << tail;
    return static_cast<int64_t>(head.size() + tail.size()) + count;
}

// Vanishing(2) gives TESSEL_FAULT=open:source:2:VANISH, aimed at the second open of a source.
std::string Vanishing(int open) { return "TESSEL_FAULT=open:source:" + std::to_string(open) + ":VANISH"; }

const HostileCase kCases[] = {
    {"binary bytes under a source's name", 0,
     [](const fs::path& folder) {
         // The fixed seed gives the same 64 KB in every run. The 2 bits expected are those of f.c
         // alone.
         std::mt19937 random(7);
         std::string blob(64 * 1024, '\0');
         for (char& c : blob) c = static_cast<char>(random());
         Write(folder / "blob.c", blob);
         Write(folder / "f.c", kCarrier);
         return Invocation{.args = {"capacity", folder.string()}, .out = "Capacity=2\n"};
     }},
    {"a file of NUL bytes", 0,
     [](const fs::path& folder) {
         Write(folder / "zeros.c", std::string(kMB, '\0'));
         Write(folder / "f.c", kCarrier);
         return Invocation{.args = {"capacity", folder.string()}, .out = "Capacity=2\n", .inputBytes = kMB};
     }},
    {"a large source", 0,
     [](const fs::path& folder) {
         fs::create_directories(folder);
         const fs::path big = folder / "big.c";
         // The long comment after the three declarations adds size but nothing to carry; the
         // message of one bit fits into their 2.
         const int64_t size = WriteLarge(big, kCarrier + "/*", ' ', kLarge, "*/\n");
         const std::string destination = (folder / "dest").string();
         return Invocation{.args = {"write", "-m", "1", "-o", destination, big.string()},
                           .out = "Message was completely written.\n",
                           .inputBytes = size,
                           .destination = destination,
                           .copies = {"0000_big.c"}};
     }},
    {"a source of one long line", 0,
     [](const fs::path& folder) {
         fs::create_directories(folder);
         const fs::path line = folder / "line.c";
         const int64_t size = WriteLarge(line, "void f(void) { int a; long b; char c; } // ", 'x', 10 * kMB, "\n");
         return Invocation{.args = {"capacity", line.string()}, .out = "Capacity=2\n", .inputBytes = size};
     }},
    {"a FIFO among the sources", 0,
     [](const fs::path& folder) {
         Write(folder / "f.c", kCarrier);
         // Opening a FIFO for reading normally blocks until a writer comes, and none does here. A
         // run that hung on it would be killed by Child::Wait and reported with status -1.
         mkfifo((folder / "pipe.c").c_str(), 0644);
         return Invocation{.args = {"capacity", folder.string()}, .out = "Capacity=2\n"};
     }},
    {"a FIFO named as the source", 2,
     [](const fs::path& folder) {
         fs::create_directories(folder);
         const std::string fifo = (folder / "pipe.c").string();
         mkfifo(fifo.c_str(), 0644);
         // Named directly, a FIFO is refused with status 2, while one found in a folder is passed
         // over.
         return Invocation{.args = {"read", fifo}, .err = "Not a file or folder: " + fifo + "\n"};
     }},
    {"a device among the sources", 0,
     [](const fs::path& folder) {
         Write(folder / "f.c", kCarrier);
         // Reading /dev/zero never reaches an end, so the link has to be passed over for the run
         // to finish.
         fs::create_symlink("/dev/zero", folder / "zero.c");
         return Invocation{.args = {"capacity", folder.string()}, .out = "Capacity=2\n"};
     }},
    {"a name that is not UTF-8", 0,
     [](const fs::path& folder) {
         // In UTF-8 the byte e9 opens a three-byte sequence, which the dot cannot continue. The
         // copy must keep that byte in its name.
         Write(folder / "src" / "caf\xe9.c", kCarrier);
         const std::string destination = (folder / "dest").string();
         return Invocation{.args = {"write", "-m", "11", "-o", destination, (folder / "src").string()}, .out = "Message was completely written.\n", .destination = destination, .copies = {"0000_caf\xe9.c"}};
     }},
    // The second of three sources is removed just before it is opened.
    {"a source removed during a read", 1,
     [](const fs::path& folder) {
         for (const char* name : {"a.c", "b.c", "c.c"}) Write(folder / name, kCarrier);
         // With -j 1 the sources are opened one after the other in list order, so the second open
         // is b.c.
         return Invocation{.args = {"-j", "1", "read", folder.string()}, .environment = {ShimPreload(), Vanishing(2)}, .err = (folder / "b.c").string() + ": No such file or directory\n"};
     }},
    // A write opens every source once to measure it and once to write it.
    {"a source removed during a write", 1,
     [](const fs::path& folder) {
         for (const char* name : {"a.c", "b.c", "c.c"}) Write(folder / "src" / name, kCarrier);
         const std::string destination = (folder / "dest").string();
         // Opens 1 to 3 measure the sources and 4 is for writing a.c; the fifth, for writing b.c,
         // fails. The copy of a.c is already in place and stays.
         return Invocation{.args = {"-j", "1", "write", "-m", "1", "-o", destination, (folder / "src").string()}, .environment = {ShimPreload(), Vanishing(5)}, .err = (folder / "src" / "b.c").string() + ": No such file or directory\n", .destination = destination, .copies = {"0000_a.c"}};
     }},
    {"a destination that is a file", 2,
     [](const fs::path& folder) {
         const std::string file = Write(folder / "plain", "");
         // No destination is given for the later check, because there is no folder to list.
         return Invocation{.args = {"write", "-m", "1", "-o", file, Write(folder / "f.c", kCarrier)}, .err = "Destination is not a folder: " + file + "\n"};
     }},
    {"a destination inside a file", 1,
     [](const fs::path& folder) {
         // Unlike the case before, this path does not exist, and its parent is a file. The run
         // ends with status 1 and the system's reason.
         const std::string inside = Write(folder / "plain", "") + "/dest";
         return Invocation{.args = {"write", "-m", "1", "-o", inside, Write(folder / "f.c", kCarrier)}, .err = inside + ": Not a directory\n"};
     }},
};

using HostileInputTest = TesselRunTest;

// Each case is set up in a folder of its own, run once and compared. EXPECT is used throughout, so
// a mismatch does not keep the later cases from running.
TEST_F(HostileInputTest, EachEndsClearlyWithinBoundedMemory) {
    int index = 0;
    for (const HostileCase& c : kCases) {
        const fs::path folder = work.path() / ("case-" + std::to_string(++index));
        const Invocation run = c.setUp(folder);
        const Outcome outcome = Run(run.args, run.environment);
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_EQ(outcome.out, run.out) << c.what;
        EXPECT_EQ(outcome.err, run.err) << c.what;
        if (!run.destination.empty()) {
            // The list must match exactly, so a leftover temporary file or an extra copy fails the
            // case.
            EXPECT_EQ(ListFiles(run.destination), run.copies) << c.what;
        }
        if (kMeasureMemory && run.inputBytes >= 0) {
            // For the 1 MB file of NUL bytes the bound is 3 + 30 = 33 MB.
            EXPECT_LE(outcome.peakBytes, 3 * run.inputBytes + 30 * kMB) << c.what;
        }
        // Removed at once, so that the large inputs do not add up on disk.
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace tessel::testing
