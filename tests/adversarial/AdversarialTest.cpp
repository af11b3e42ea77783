// Every program of cases.txt is written with all 0, all 1 and random bits at
// full capacity, with each carrier and layout; each copy must keep every
// directive, comment and literal, compile, print and exit as its source does,
// and give its bits back.
// One case: ctest -R NAME, or tessel_adversarial_tests --gtest_filter='*NAME*'.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandRun.h"
#include "fuzz/UntouchedPieces.h"
#include "support/TempDir.h"

namespace tessel::testing {
namespace {

namespace fs = std::filesystem;

// One line of cases.txt: the file, its kind, the layouts it is written with
// and the command that compiles it.
struct Case {
    std::string file;
    std::string kind;
    std::vector<std::string> layouts;
    std::string compile;
};

void PrintTo(const Case& entry, std::ostream* out) { *out << entry.file; }

std::vector<Case> LoadTable() {
    std::ifstream table(fs::path(TESSEL_ADVERSARIAL_DIR) / "cases.txt");
    std::vector<Case> cases;
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        Case entry;
        std::string layouts;
        words >> entry.file >> entry.kind >> layouts;
        entry.layouts = layouts == "both" ? std::vector<std::string>{"classic", "natural"}
                                          : std::vector<std::string>{layouts};
        std::getline(words >> std::ws, entry.compile);
        cases.push_back(entry);
    }
    return cases;
}

std::string TestName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.file;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

struct Shell {
    int status = -1;
    std::string out;
};

// Runs command in folder with stdin from /dev/null; stdout and stderr
// together.
Shell RunIn(const fs::path& folder, const std::string& command) {
    const fs::path log = folder / ".shell-output";
    const std::string line = "cd " + Quoted(folder.string()) + " && ( " + command + " ) </dev/null >" +
                             Quoted(log.string()) + " 2>&1";
    const int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(log)};
}

bool HaveCommand(const std::string& name) { return std::system(("command -v " + name + " >/dev/null").c_str()) == 0; }

// What a program does: whether it compiled, and then its output and status.
struct Behaviour {
    bool compiled = false;
    std::string compilerLog;
    std::string out;
    std::string err;
    int status = -1;

    bool operator==(const Behaviour& other) const {
        return compiled == other.compiled && out == other.out && err == other.err && status == other.status;
    }
};

std::string Describe(const Behaviour& behaviour) {
    if (!behaviour.compiled) return "does not compile:\n" + behaviour.compilerLog;
    return "exit status " + std::to_string(behaviour.status) + ", stdout:\n" + behaviour.out +
           (behaviour.err.empty() ? "" : "stderr:\n" + behaviour.err);
}

std::vector<std::string> Messages(size_t bits) {
    std::mt19937 random(15);
    std::string randomBits;
    for (size_t i = 0; i < bits; ++i) randomBits += random() % 2 == 0 ? '0' : '1';
    return {std::string(bits, '0'), std::string(bits, '1'), randomBits};
}

class AdversarialCase : public ::testing::TestWithParam<Case> {
protected:
    fs::path Source() const { return fs::path(TESSEL_ADVERSARIAL_DIR) / "cases" / GetParam().file; }

    // Compiles and runs text under the case's own file name, so that __FILE__
    // and assert messages are the same for a source and its copies; identical
    // texts are built once.
    const Behaviour& BehaviourOf(const std::string& text) {
        const auto known = behaviours_.find(text);
        if (known != behaviours_.end()) return known->second;
        const fs::path folder = work_.path() / ("build" + std::to_string(behaviours_.size()));
        fs::create_directories(folder);
        std::ofstream(folder / GetParam().file, std::ios::binary) << text;
        Behaviour behaviour;
        const Shell compile = RunIn(folder, GetParam().compile + " " + Quoted(GetParam().file) + " -o program");
        behaviour.compiled = compile.status == 0;
        behaviour.compilerLog = compile.out;
        if (behaviour.compiled) {
            // A copy that loops for ever must fail the case, not hang it.
            behaviour.status = RunIn(folder, "timeout 20 ./program >stdout 2>stderr").status;
            behaviour.out = Slurp(folder / "stdout");
            behaviour.err = Slurp(folder / "stderr");
        }
        return behaviours_.emplace(text, behaviour).first->second;
    }

    Shell Tessel(const std::string& arguments) {
        return RunIn(work_.path(), Quoted(TESSEL_BINARY) + " --no-progress " + arguments);
    }

    size_t Capacity(const std::string& carrier) {
        const Shell run = Tessel("capacity --carrier " + carrier + " " + Quoted(Source().string()));
        const size_t at = run.out.find("Capacity=");
        EXPECT_EQ(run.status, 0) << run.out;
        return at == std::string::npos ? 0 : std::stoul(run.out.substr(at + 9));
    }

    // Writes message into a copy and checks it against the source; every
    // difference is reported with the diff of source and copy.
    void CheckCopy(const std::string& carrier, const std::string& layout, const std::string& message,
                   const Behaviour& original) {
        const std::string where = GetParam().file + " (kind " + GetParam().kind + "), --carrier " + carrier +
                                  " --layout " + layout + ", message " + message + ": ";
        const fs::path destination = work_.path() / ("copy" + std::to_string(++copies_));
        const Shell write = Tessel("write --carrier " + carrier + " --layout " + layout + " -m " + message + " -o " +
                                   Quoted(destination.string()) + " " + Quoted(Source().string()));
        const fs::path copy = destination / ("0000_" + GetParam().file);
        if (write.status != 0 || !fs::exists(copy)) {
            ADD_FAILURE() << where << "the write failed with status " << write.status << ":\n" << write.out;
            return;
        }
        const std::string text = Slurp(copy);
        const std::string diff = "diff of source and copy:\n" +
                                 RunIn(work_.path(), "diff -u --label source --label copy " +
                                                         Quoted(Source().string()) + " " + Quoted(copy.string()))
                                     .out;
        const fuzz::Reading* broken = fuzz::DisagreeingReading(Slurp(Source()), text);
        EXPECT_TRUE(broken == nullptr) << where << (broken == nullptr ? "" : broken->property) << "\n" << diff;
        const Behaviour& behaviour = BehaviourOf(text);
        EXPECT_TRUE(behaviour == original) << where << "the source " << Describe(original) << "\nthe copy "
                                           << Describe(behaviour) << "\n"
                                           << diff;
        const Shell read = Tessel("read --carrier " + carrier + " " + Quoted(copy.string()));
        const std::string bits = read.out.substr(0, read.out.find('\n'));
        EXPECT_EQ(bits, message) << where << "the copy reads back other bits (status " << read.status << ")\n"
                                 << read.out << diff;
    }

private:
    TempDir work_;
    std::map<std::string, Behaviour> behaviours_;
    int copies_ = 0;
};

TEST_P(AdversarialCase, EveryCopyBehavesAsItsSourceAndReadsBack) {
    const std::string compiler = GetParam().compile.substr(0, GetParam().compile.find(' '));
    if (!HaveCommand(compiler)) GTEST_SKIP() << compiler << " is not installed: " << GetParam().file << " not run";
    const Behaviour& original = BehaviourOf(Slurp(Source()));
    ASSERT_TRUE(original.compiled) << "the case itself " << Describe(original);
    ASSERT_NE(original.status, 124) << "the case itself runs for ever";
    for (const std::string carrier : {"basic", "wide"}) {
        const size_t bits = Capacity(carrier);
        if (bits == 0) {  // nothing moves: the copy is the source
            std::cout << GetParam().file << ": no bits with --carrier " << carrier << "\n";
            continue;
        }
        for (const std::string& message : Messages(bits))
            for (const std::string& layout : GetParam().layouts) CheckCopy(carrier, layout, message, original);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AdversarialCase, ::testing::ValuesIn(LoadTable()), TestName);

}  // namespace
}  // namespace tessel::testing
