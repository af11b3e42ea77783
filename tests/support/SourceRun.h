#pragma once
// Runs one operation over source bytes written to a private file, with a
// private TMPDIR, through the single-file entry.
#include <string>

#include "pipeline/FilePipeline.h"
#include "state/FileState.h"
#include "support/ScopedTmpdir.h"
#include "support/TempDir.h"

namespace tessel::testing {

class SourceRun {
public:
    SourceRun() : tmpdir_(dir_.path().string()) {}

    SingleFileResult Run(int32_t opMode, const std::string& bytes, const std::string& message = "",
                         const std::string& name = "source.c") {
        const std::string path = dir_.Write(name, bytes);
        return RunSingleFile(state, opMode, path, message);
    }
    SingleFileResult Capacity(const std::string& bytes) { return Run(kOpCapacity, bytes); }
    SingleFileResult Read(const std::string& bytes) { return Run(kOpRead, bytes); }
    SingleFileResult Write(const std::string& bytes, const std::string& message) {
        return Run(kOpWrite, bytes, message);
    }
    const TempDir& dir() const { return dir_; }

    FileState state;

private:
    TempDir dir_;
    ScopedTmpdir tmpdir_;
};

}  // namespace tessel::testing
