#pragma once
// The per-file part of every operation: read, mask, parse, keep or discard.
#include <cstdint>
#include <string>

#include "state/FileState.h"

namespace tessel {

enum class FileOutcome {
    Skipped,     // missing (and not MustExist), a folder, or conditional compilation
    Unfinished,  // the parse stopped early: the file contributes nothing
    Finished,    // parsed to its end; Output holds the copy
};

// Processes CurrentFileName with OpMode, Message and MessagePos set up. The
// source and its masked text never outlive the call; a file that stops early
// gives back its bits, its message bits and the bits it read.
FileOutcome ProcessFile(FileState& state);

// The described carrier's part of ProcessFile, on SourceBytes as they are.
FileOutcome ParseSourceBytes(FileState& state);

struct SingleFileResult {
    FileOutcome Outcome = FileOutcome::Skipped;
    int32_t TotalBits = 0;
    uint32_t MessagePos = 0;
    std::string Bits;    // read: the bits read back
    std::string Output;  // the copy as the parse left it
    int32_t ParseUnfinished = 0;
};

// One operation (OpMode 1 read, 3 write, 4 capacity) over one file.
SingleFileResult RunSingleFile(FileState& state, int32_t opMode, const std::string& path,
                               const std::string& message = "");

}  // namespace tessel
