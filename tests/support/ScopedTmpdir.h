/*
 * Saves TMPDIR, overrides it for the whole process and restores it on destruction, so overlapping
 * objects must end in reverse order of creation.
 */
#pragma once
// Points TMPDIR somewhere else for the lifetime of the object.
#include <cstdlib>
#include <string>

namespace tessel::testing {

class ScopedTmpdir {
public:
    explicit ScopedTmpdir(const std::string& value) {
        if (const char* old = std::getenv("TMPDIR")) {
            // Copied before setenv runs, which may invalidate the pointer getenv returned.
            old_ = old;
            had_ = true;
        }
        setenv("TMPDIR", value.c_str(), 1);
    }
    ~ScopedTmpdir() {
        if (had_) setenv("TMPDIR", old_.c_str(), 1);
        else unsetenv("TMPDIR");
    }
    ScopedTmpdir(const ScopedTmpdir&) = delete;
    ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;

private:
    std::string old_;
    bool had_ = false;
};

}  // namespace tessel::testing
