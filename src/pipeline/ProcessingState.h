#pragma once
// The state of one running operation, of the file being processed and of the
// group being coded. The application owns one instance; each test its own.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "parser/Uconst.h"
#include "platform/Platform.h"

namespace tessel {

constexpr int kTableSize = 256;

// Values of OpMode.
constexpr int32_t kOpRead = 1;
constexpr int32_t kOpWrite = 3;
constexpr int32_t kOpCapacity = 4;

constexpr int kPermutationSize = 100;

struct ProcessingState {
    explicit ProcessingState(Platform& platform) : Ui(platform) {}

    Platform& Ui;

    // Operation fields.
    int32_t OpMode = 0;  // 1 read, 3 write, 4 capacity
    std::string MessageFileName;
    std::string OutputFileName;
    int32_t TotalBits = 0;
    uint32_t MessagePos = 0;
    uint32_t MessageLength = 0;
    int32_t FileIndex = 0;

    // File fields.
    std::string CurrentFileName;
    std::string SourceFileName;
    std::string SourceBytes;  // the bytes of SourceFileName, read once per file
    std::string MaskedFileName;
    std::string SourceText;  // the masked copy, exactly SourceLength bytes
    int32_t SourceLength = 0;
    Tlexemma CurLex;
    int32_t OutPos = 0;
    int32_t ParseUnfinished = 0;
    // How deep the recognizers have recursed into the current file.
    int32_t NestingDepth = 0;

    // Group fields.
    std::array<Ttable, kTableSize> GroupTable{};
    int32_t GroupCount = 0;
    std::array<Ttable, kTableSize> ScopeTable{};
    int32_t ScopeCount = 0;
    std::array<Ttable, kTableSize> SortTable{};
    uint8_t GroupFlag = 0;
    std::array<uint8_t, kPermutationSize> TakenFlags{};
    std::array<int32_t, kPermutationSize> PermCode{};
    std::array<int32_t, kPermutationSize> SourceOrderRows{};
    std::array<int32_t, kPermutationSize> SortedRows{};
    std::string BitBuffer;  // 1-based bit characters, NUL after them

    // Chooser fields.
    int32_t DialogAccepted = 0;
    std::string SelectedPath;

    // The sources of the next operation, ascending without regard to case.
    std::vector<std::string> FileList;
    // One line per TraceLine call, cleared before each file's parse.
    std::vector<std::string> TraceList;
};

// Per-file reset, before anything else is done for a file.
void ResetFileState(ProcessingState& state);

// Clears TakenFlags, PermCode, SourceOrderRows and SortedRows.
void ClearPermutationArrays(ProcessingState& state);

// Nesting beyond this gives up the file as not parsed to its end; it keeps
// pathological input from exhausting the stack.
constexpr int32_t kMaxNesting = 400;

class NestingTooDeep : public std::runtime_error {
public:
    NestingTooDeep() : std::runtime_error("nesting too deep") {}
};

// Counts one level of recursion for as long as it lives.
class NestingGuard {
public:
    explicit NestingGuard(ProcessingState& state) : state_(state) {
        if (++state_.NestingDepth > kMaxNesting) {
            --state_.NestingDepth;
            throw NestingTooDeep();
        }
    }
    ~NestingGuard() { --state_.NestingDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    ProcessingState& state_;
};

}  // namespace tessel
