#pragma once
// What the worker of one file owns: the file's text, the cursor, the copy it
// builds, the bits it reads and the tables of the group being coded. Workers
// share nothing but the read-only message.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "state/DeclarationLine.h"
#include "state/Records.h"

namespace tessel {

namespace safety {
class HeaderTypes;
class TypeKnowledge;
}

constexpr int kTableSize = 256;

// Values of OpMode.
constexpr int32_t kOpRead = 1;
constexpr int32_t kOpWrite = 3;
constexpr int32_t kOpCapacity = 4;

constexpr int kPermutationSize = 100;

// Which choices carry the bits: the described groups, or the wide carrier's
// families around them.
enum class CarrierKind { Basic, Wide };

struct FileState {
    // Set up before the parse.
    int32_t OpMode = 0;        // 1 read, 3 write, 4 capacity
    CarrierKind Carrier = CarrierKind::Basic;
    std::string_view Message;  // a write's message bits, shared by all files
    uint32_t MessagePos = 0;   // the next message bit this file takes
    int32_t TotalBits = 0;     // the bits counted in this file so far
    std::string CurrentFileName;
    std::string SourceFileName;
    bool MustExist = false;  // a missing CurrentFileName is an error, not a skip
    Layout OutputLayout = Layout::Classic;  // how a write lays out its groups

    // The file.
    std::string SourceBytes;  // the bytes of SourceFileName, read once
    std::string SourceText;   // the masked copy, exactly SourceLength bytes
    int32_t SourceLength = 0;
    std::vector<int32_t> DirectiveStarts;  // where each directive's '#' stands, ascending
    std::shared_ptr<const safety::TypeKnowledge> KnownTypes;  // the types the file declares, once parsed
    std::shared_ptr<const safety::HeaderTypes> TreeHeaders;    // a tree's headers; none outside a tree
    Tlexemma CurLex;
    int32_t OutPos = 0;
    int32_t ParseUnfinished = 0;
    // How deep the recognizers have recursed into the file.
    int32_t NestingDepth = 0;

    // What the parse gives.
    std::string Output;      // the rewritten copy, as far as the parse got
    bool KeepOutput = true;  // false: Output stays empty (only a write needs it)
    std::string ResultBits;  // a read's bits
    std::vector<std::string> TraceList;
    bool KeepTrace = true;  // false: TraceList stays empty
    std::vector<std::string> Messages;  // to be shown once the file is done
    // Sees every trace line as it is added (the fuzzer watches groups).
    std::function<void(const FileState&, const std::string&)> TraceObserver;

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

    // The natural layout's notes on the declarations of the group being read.
    std::vector<DeclarationLine> GroupLines;
};

// Empties every entry of a group or scope table.
void ClearTable(std::array<Ttable, kTableSize>& table, int32_t& count);

// Per-file reset, before anything else is done for a file.
void ResetFileState(FileState& state);

// Clears TakenFlags, PermCode, SourceOrderRows and SortedRows.
void ClearPermutationArrays(FileState& state);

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
    explicit NestingGuard(FileState& state) : state_(state) {
        if (++state_.NestingDepth > kMaxNesting) {
            --state_.NestingDepth;
            throw NestingTooDeep();
        }
    }
    ~NestingGuard() { --state_.NestingDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    FileState& state_;
};

}  // namespace tessel
