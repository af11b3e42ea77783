#pragma once
// The per-file part of every operation: mask, load, parse, keep or discard.
#include <cstdint>
#include <string>
#include <vector>

#include "pipeline/ProcessingState.h"

namespace tessel {

enum class FileOutcome {
    Skipped,     // missing, a folder, or conditional compilation
    Unfinished,  // the parse stopped early: the file contributes nothing
    Finished,    // parsed to its end; in a write, OutputFileName holds the copy
};

// Processes CurrentFileName with the operation fields already set up. The
// masked copy never outlives the call.
FileOutcome ProcessCurrentFile(ProcessingState& state);

struct SingleFileResult {
    FileOutcome Outcome = FileOutcome::Skipped;
    int32_t TotalBits = 0;
    uint32_t MessagePos = 0;
    std::string Bits;    // read: the bits read back
    std::string Output;  // the output file as the parse left it
    int32_t ParseUnfinished = 0;
};

// One operation (OpMode 1 read, 3 write, 4 capacity) over one file, with
// temporary files of its own that are gone on return.
SingleFileResult RunSingleFile(ProcessingState& state, int32_t opMode, const std::string& path,
                               const std::string& message = "");

}  // namespace tessel
