#pragma once
#include <string>

namespace tessel {

// A unique, empty file created in the system's temporary folder (TMPDIR is
// honoured); its full name. Raises IoError with the system's text on failure.
std::string MakeTempFileName();

}  // namespace tessel
