#pragma once
#include <string>

namespace tessel {

// A unique, empty file created in the system's temporary folder (TMPDIR is
// honoured); its full name. Raises IoError with the system's text on failure.
std::string MakeTempFileName();

// Deletes the named file when it goes out of scope, also when an error ends
// the operation, so that no temporary file is left behind.
class TempFileRemover {
public:
    explicit TempFileRemover(const std::string& name) : name_(name) {}
    ~TempFileRemover();
    TempFileRemover(const TempFileRemover&) = delete;
    TempFileRemover& operator=(const TempFileRemover&) = delete;

private:
    std::string name_;
};

}  // namespace tessel
