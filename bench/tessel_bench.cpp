// tessel_bench: the wall time of capacity, read and write beside a plain byte
// scan of the same files (`cat FILES | wc -l`), over real code (the
// shared corpus copied ten times into one flat folder, when it is there) and
// over dense generated code; then the peak memory of each operation on one
// large generated file. Every operation runs in a child process of its own,
// so that its peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CorpusGenerator.h"
#include "pipeline/Drivers.h"
#include "pipeline/SourceSelection.h"
#include "platform/FileServices.h"
#include "state/ProcessingState.h"

namespace {

namespace fs = std::filesystem;
using namespace tessel;

// A progress bar that draws nothing, so no time for drawing enters the measurements.
class QuietProgress : public ProgressBar {
public:
    void Show() override {}
    void Hide() override {}
    void SetPosition(int) override {}
};

// Keeps the text that ReadStegoMessage hands over, for ReadsBack to compare.
class KeptResult : public ResultField {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    std::string text;
};

// Answers No to the question of a further pass; keeps the last message.
class QuietPlatform : public Platform {
public:
    // The folder matters to Write alone; the capacity and read runs pass an empty one.
    explicit QuietPlatform(std::string destination) : destination_(std::move(destination)) {}
    void ShowMessage(const std::string& text) override { lastMessage = text; }
    bool AskYesNo(const std::string&) override { return false; }
    void PumpMessages() override {}
    bool ChooseSources(ProcessingState&) override { return false; }
    std::string DestinationFolder() override { return destination_; }
    bool WantsTrace() const override { return false; }
    std::string lastMessage;

private:
    std::string destination_;
};

// Crosses the pipe in InChild as raw bytes, so its members must stay plain numbers: a string or
// vector would arrive as a pointer into the child's memory.
struct Outcome {
    double wall = 0;
    long peakKilobytes = 0;
    long value = 0;  // capacity: the bits; read: 1 when the message came back
};

// Seconds since start, on the steady clock, which a change of the system time does not move.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs work in a child process: its wall time, its peak memory and the
// number it gives.
Outcome InChild(const std::function<long()>& work) {
    int channel[2];
    if (pipe(channel) != 0) std::exit(1);
    // The child works on a copy of the parent's memory. Work may therefore capture the parent's
    // variables by reference, but what it changes there is lost; only the Outcome and files on
    // disk come back.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The clock starts inside the child, so the cost of the fork is left out.
        const auto start = std::chrono::steady_clock::now();
        Outcome outcome;
        outcome.value = work();
        outcome.wall = Since(start);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Linux gives ru_maxrss in kilobytes, which Row and MeasureMemory divide by 1024.
        outcome.peakKilobytes = usage.ru_maxrss;
        // An Outcome is far smaller than the 512 bytes that a pipe takes in one piece at the
        // least, so one write and one read suffice.
        const bool sent = write(channel[1], &outcome, sizeof outcome) == sizeof outcome;
        // _exit skips the flush of stdio buffers. The child holds a copy of whatever the parent
        // had printed but not yet flushed, and a normal exit would print it a second time.
        _exit(sent ? 0 : 1);
    }
    // The parent must give up its own write end: otherwise, if the child died without writing, the
    // read below would wait forever instead of seeing the end of the pipe.
    close(channel[1]);
    Outcome outcome;
    const bool received = read(channel[0], &outcome, sizeof outcome) == sizeof outcome;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Catches a short read, a nonzero exit and death by a signal. A failed fork ends here too,
    // since with no writer the read returns nothing.
    if (!received || status != 0) {
        std::fprintf(stderr, "a measured operation failed\n");
        std::exit(1);
    }
    return outcome;
}

// The plain byte scan, `cat FILES | wc -l`, run as such; the names go to
// xargs in a list file, since a large folder's names do not fit a command.
double ByteScan(const std::vector<std::string>& files, const fs::path& work) {
    const fs::path list = work / "scan-list";
    {
        // The inner block closes the stream, so the whole list is on disk before xargs opens it.
        std::ofstream out(list, std::ios::binary);
        // A zero byte ends each name, to match xargs -0, so blanks and quotes in names do no harm.
        for (const std::string& file : files) out << file << '\0';
    }
    const std::string command = "xargs -0 cat < '" + list.string() + "' | wc -l > /dev/null";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "the byte scan failed\n");
    return Since(start);
}

// The seed is fixed, so the same count gives the same string of '0' and '1' in each run. A count
// of 0 gives an empty string.
std::string RandomBits(long count) {
    std::mt19937 random(7);
    std::string bits;
    for (long i = 0; i < count; ++i) bits += static_cast<char>('0' + (random() & 1));
    return bits;
}

// The capacity comes back only as a message to the platform, so the number is read from its text:
// "Capacity=1200" without its first 9 characters gives 1200. This relies on that message being the
// last one shown and on its exact prefix.
long CapacityOf(const std::string& path, int32_t jobs, CarrierKind carrier = CarrierKind::Basic) {
    QuietPlatform platform("");
    ProcessingState state(platform);
    state.Jobs = jobs;
    state.Carrier = carrier;
    SelectSourcePath(state, path);
    QuietProgress progress;
    DetermineCapacity(state, progress);
    return std::atol(platform.lastMessage.c_str() + std::string("Capacity=").size());
}

// The 0 only satisfies InChild, which wants a number; whether the message was written correctly
// shows when ReadsBack compares it.
long Write(const std::string& path, const std::string& destination, const std::string& message) {
    QuietPlatform platform(destination);
    ProcessingState state(platform);
    SelectSourcePath(state, path);
    QuietProgress progress;
    WriteStegoMessage(state, progress, message);
    return 0;
}

// A wrong message is a value of 0 and not a failed child, so the benchmark goes on and prints
// MISMATCH.
long ReadsBack(const std::string& path, const std::string& message) {
    QuietPlatform platform("");
    ProcessingState state(platform);
    SelectSourcePath(state, path);
    QuietProgress progress;
    KeptResult result;
    ReadStegoMessage(state, progress, result);
    return result.text == message ? 1 : 0;
}

struct Corpus {
    std::string name;
    fs::path folder;
    std::vector<std::string> files;
    double megabytes = 0;
};

// Takes the file list from SelectSourcePath itself, so the byte scan covers the files selected for
// the measured operations.
Corpus Described(const std::string& name, const fs::path& folder) {
    QuietPlatform platform("");
    ProcessingState state(platform);
    SelectSourcePath(state, folder.string());
    Corpus corpus{name, folder, state.FileList, 0};
    for (const std::string& file : corpus.files) corpus.megabytes += static_cast<double>(FileSize(file));
    // The sum is in bytes up to here; a megabyte is 1048576 bytes.
    corpus.megabytes /= 1 << 20;
    return corpus;
}

// With a scan of 0.1 s, an operation of 0.5 s over 20 MB prints as 5.0x and 40.0 MB/s.
void Row(const char* what, double wall, double scan, const Corpus& corpus, long peakKilobytes) {
    std::printf("  %-28s %8.3f s %7.1fx %9.1f MB/s %8.1f MB peak\n", what, wall, wall / scan,
                corpus.megabytes / wall, static_cast<double>(peakKilobytes) / 1024);
}

// The order of the steps matters: the capacity sets the length of the message, and the write must
// have filled the copies folder before the read.
void Measure(const Corpus& corpus, const fs::path& work) {
    std::printf("\n%s: %.2f MB in %zu files\n", corpus.name.c_str(), corpus.megabytes, corpus.files.size());
    ByteScan(corpus.files, work);  // warms the page cache, as for every later run
    const double scan = ByteScan(corpus.files, work);
    const std::string source = corpus.folder.string();
    // The corpus name is part of the folder's name, so the copies of two corpora do not mix.
    const std::string copies = (work / (corpus.name + "-copies")).string();
    fs::create_directories(copies);
    const Outcome capacity = InChild([&] { return CapacityOf(source, 0); });
    const Outcome sequential = InChild([&] { return CapacityOf(source, 1); });
    const Outcome wide = InChild([&] { return CapacityOf(source, 0, CarrierKind::Wide); });
    const Outcome wideSequential = InChild([&] { return CapacityOf(source, 1, CarrierKind::Wide); });
    // Made in the parent, so that the writing and the reading child both inherit the same message.
    const std::string message = RandomBits(capacity.value);
    const Outcome write = InChild([&] { return Write(source, copies, message); });
    const Outcome read = InChild([&] { return ReadsBack(copies, message); });
    std::printf("  Capacity=%ld; read of the copies: %s\n", capacity.value,
                read.value == 1 ? "the message came back" : "MISMATCH");
    std::printf("  %-28s %8.3f s %7.1fx\n", "byte scan", scan, 1.0);
    Row("capacity", capacity.wall, scan, corpus, capacity.peakKilobytes);
    Row("capacity -j 1", sequential.wall, scan, corpus, sequential.peakKilobytes);
    Row("capacity, wide", wide.wall, scan, corpus, wide.peakKilobytes);
    Row("capacity -j 1, wide", wideSequential.wall, scan, corpus, wideSequential.peakKilobytes);
    Row("read (of the copies)", read.wall, scan, corpus, read.peakKilobytes);
    Row("write (full capacity)", write.wall, scan, corpus, write.peakKilobytes);
}

// The shared corpus's sources, each copied ten times into one flat folder.
bool CopyRealCorpus(const fs::path& shared, const fs::path& folder) {
    std::error_code ec;
    // With the error code a missing folder gives false instead of an exception, and main then goes
    // on with generated code only.
    if (!fs::is_directory(shared, ec)) return false;
    fs::create_directories(folder);
    int number = 0;
    for (const auto& entry : fs::recursive_directory_iterator(shared)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".c" && extension != ".cpp")) continue;
        ++number;
        for (int copy = 0; copy < 10; ++copy) {
            // Copy 3 of the twelfth source, main.c, becomes 3_12_main.c. The number keeps files of
            // the same name from different subfolders apart; copy_file would throw on a name
            // already there.
            std::string name = std::to_string(copy);
            name += '_';
            name += std::to_string(number);
            name += '_';
            name += entry.path().filename().string();
            fs::copy_file(entry.path(), folder / name);
        }
    }
    return true;
}

// Ten files of 1 MB and one of 10 MB.
void GenerateDenseCorpus(const fs::path& folder) {
    bench::GenerateCorpus(folder, 10 << 20, 1 << 20);
    // Seed 99 lies outside the seeds 1 to 10 of the unit files, so the large file does not begin
    // as a repeat of one of them.
    std::ofstream(folder / "large.c", std::ios::binary) << bench::GenerateSourceFile(99, 10 << 20);
}

void MeasureMemory(const fs::path& work) {
    const fs::path folder = work / "large";
    fs::create_directories(folder);
    const fs::path file = folder / "large.c";
    // Generated in a child, so that no heap of the generator counts toward a peak.
    InChild([&] {
        std::ofstream(file, std::ios::binary) << bench::GenerateSourceFile(40, 40 << 20);
        return 0L;
    });
    const double megabytes = static_cast<double>(FileSize(file.string())) / (1 << 20);
    const std::string copies = (work / "large-copies").string();
    fs::create_directories(copies);
    const Outcome capacity = InChild([&] { return CapacityOf(file.string(), 0); });
    const std::string message = RandomBits(capacity.value);
    const Outcome write = InChild([&] { return Write(file.string(), copies, message); });
    // The copies folder holds what the write made from this one file, so the folder can stand for
    // the file.
    const Outcome read = InChild([&] { return ReadsBack(copies, message); });
    std::printf("\nPeak memory on one file of %.1f MB (read back: %s)\n", megabytes,
                read.value == 1 ? "the message came back" : "MISMATCH");
    // The first element spells out std::pair so that the list's type can be deduced; the others
    // convert to it.
    for (const auto& [what, outcome] : {std::pair{"capacity", capacity}, {"read", read}, {"write", write}}) {
        const double peak = static_cast<double>(outcome.peakKilobytes) / 1024;
        std::printf("  %-10s %8.1f MB  (%.2f times the file)\n", what, peak, peak / megabytes);
    }
}

}  // namespace

int main() {
    // The random number keeps runs at the same time out of each other's folders.
    const fs::path work = fs::temp_directory_path() / ("tessel-bench-" + std::to_string(std::random_device()()));
    std::printf("tessel_bench: %u hardware threads\n", std::thread::hardware_concurrency());
    if (CopyRealCorpus(TESSEL_SHARED_CORPUS, work / "real"))
        Measure(Described("real code (shared corpus x10)", work / "real"), work);
    else
        std::printf("\n(no shared corpus at %s: generated code only)\n", TESSEL_SHARED_CORPUS);
    // In a child, so the generator's heap does not stay in the parent, from which later children
    // are forked.
    InChild([&] {
        GenerateDenseCorpus(work / "dense");
        return 0L;
    });
    Measure(Described("dense generated code", work / "dense"), work);
    MeasureMemory(work);
    std::error_code ec;
    // The error code keeps a failed removal from throwing after the results are printed.
    fs::remove_all(work, ec);
    return 0;
}
