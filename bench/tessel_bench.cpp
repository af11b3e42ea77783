// tessel_bench [MB]...: throughput of capacity, read and write over a
// generated corpus of C sources (1 MB and 20 MB unless told), and how the
// time of an operation splits between masking, parsing with the group steps,
// and file output. The split is what can be seen from outside: MaskText
// alone, and the CPU time an operation spends in the system (the output
// writer opens, appends to and closes its files for every range it copies).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CorpusGenerator.h"
#include "pipeline/Drivers.h"
#include "pipeline/ProcessingState.h"
#include "pipeline/SourceSelection.h"
#include "platform/FileServices.h"
#include "prep/preprocc.h"

namespace {

namespace fs = std::filesystem;
using namespace tessel;
using tessel::bench::GenerateCorpus;

constexpr size_t kFileBytes = 64 * 1024;

class QuietProgress : public ProgressBar {
public:
    void Show() override {}
    void Hide() override {}
    void SetPosition(int) override {}
};

class KeptResult : public ResultField {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    std::string text;
};

// Answers No to the question of a further pass; shows nothing.
class QuietPlatform : public Platform {
public:
    explicit QuietPlatform(std::string destination) : destination_(std::move(destination)) {}
    void ShowMessage(const std::string& text) override { lastMessage = text; }
    bool AskYesNo(const std::string&) override { return false; }
    void PumpMessages() override {}
    bool ChooseSources(ProcessingState&) override { return false; }
    std::string DestinationFolder() override { return destination_; }
    std::string lastMessage;

private:
    std::string destination_;
};

struct Timing {
    double wall = 0;
    double user = 0;    // CPU time in the program itself
    double system = 0;  // CPU time in the system, for the program's file calls
};

double CpuSeconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

Timing Time(const std::function<void()>& work) {
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    work();
    Timing timing;
    timing.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    timing.user = CpuSeconds(after.ru_utime) - CpuSeconds(before.ru_utime);
    timing.system = CpuSeconds(after.ru_stime) - CpuSeconds(before.ru_stime);
    return timing;
}

double Seconds(const std::function<void()>& work) { return Time(work).wall; }

struct Corpus {
    fs::path folder;
    std::vector<std::string> files;
    double megabytes = 0;
};

void Report(const char* what, const Timing& timing, const Corpus& corpus) {
    std::printf("  %-34s %8.3f s %8.2f MB/s   (cpu: user %6.3f s, system %6.3f s)\n", what,
                timing.wall, corpus.megabytes / timing.wall, timing.user, timing.system);
}

void Share(const char* what, double seconds, double whole) {
    std::printf("    %-42s %8.3f s  %5.1f %%\n", what, seconds, 100.0 * seconds / whole);
}

double TimeMaskingInMemory(const Corpus& corpus) {
    std::vector<std::string> texts;
    for (const std::string& file : corpus.files) texts.push_back(ReadFileBytes(file));
    return Seconds([&] {
        for (const std::string& text : texts) {
            bool accepted = false;
            MaskText(text, accepted);
        }
    });
}

// Plain copies of every source: what file output costs at the least.
double TimeCopying(const Corpus& corpus, const fs::path& target) {
    fs::create_directories(target);
    return Seconds([&] {
        std::string error;
        for (const std::string& file : corpus.files)
            CopyFileOver(file, (target / fs::path(file).filename()).string(), error);
    });
}

std::string CapacityMessage(const std::string& lastMessage) {
    const int bits = std::atoi(lastMessage.c_str() + std::string("Capacity=").size());
    std::mt19937 random(7);
    std::string message;
    for (int i = 0; i < bits; ++i) message += static_cast<char>('0' + (random() & 1));
    return message;
}

void Measure(const fs::path& base, size_t megabytes) {
    Corpus corpus;
    corpus.folder = base / ("corpus-" + std::to_string(megabytes));
    corpus.megabytes = static_cast<double>(GenerateCorpus(corpus.folder, megabytes << 20, kFileBytes)) / (1 << 20);
    QuietPlatform platform((base / ("out-" + std::to_string(megabytes))).string());
    fs::create_directories(platform.DestinationFolder());
    ProcessingState state(platform);
    SelectSourcePath(state, corpus.folder.string());
    corpus.files = state.FileList;
    QuietProgress progress;
    KeptResult result;

    std::printf("\nCorpus: %.2f MB in %zu files\n", corpus.megabytes, corpus.files.size());
    const Timing capacity = Time([&] { DetermineCapacity(state, progress); });
    const std::string message = CapacityMessage(platform.lastMessage);
    std::printf("  %s\n", platform.lastMessage.c_str());
    const Timing write = Time([&] { WriteStegoMessage(state, progress, message); });
    SelectSourcePath(state, platform.DestinationFolder());
    const Timing read = Time([&] { ReadStegoMessage(state, progress, result); });
    const bool roundTrip = result.text == message;
    const double masking = TimeMaskingInMemory(corpus);
    const double copying = TimeCopying(corpus, base / ("copies-" + std::to_string(megabytes)));

    Report("capacity", capacity, corpus);
    Report("read (of the written copies)", read, corpus);
    Report("write (message of full capacity)", write, corpus);
    std::printf("  round trip: %s\n", roundTrip ? "read gives the message back" : "MISMATCH");
    std::printf("  split of the capacity run (wall time):\n");
    Share("masking (MaskText in memory)", masking, capacity.wall);
    Share("file calls (system CPU time)", capacity.system, capacity.wall);
    Share("parsing, group steps, streams (user - mask)", capacity.user - masking, capacity.wall);
    std::printf("  split of the write run (wall time):\n");
    Share("as a capacity run", capacity.wall, write.wall);
    Share("copies to the destination (plain copy)", copying, write.wall);
    Share("coding the groups (the rest)", write.wall - capacity.wall - copying, write.wall);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<size_t>(std::atoi(argv[i])));
    if (sizes.empty()) sizes = {1, 20};
    const fs::path base = fs::temp_directory_path() / ("tessel-bench-" + std::to_string(std::random_device()()));
    for (size_t megabytes : sizes) Measure(base, megabytes);
    std::error_code ec;
    fs::remove_all(base, ec);
    return 0;
}
