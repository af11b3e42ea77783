#pragma once
// The operations on messages of bytes: a text or a file, framed, optionally
// under a password.
#include <string>

#include "cli/CommandLine.h"

namespace tessel::cli {

// The bits that `-m -` reads: all of standard input, one line end after them
// ignored.
std::string BitsFromStandardInput();

// Exit 0 when written, 3 when the message does not fit the sources.
int RunFramedWrite(const CommandLine& commandLine);
// Exit 0 with the message on stdout or in OUT, 4 when there is none.
int RunFramedRead(const CommandLine& commandLine);

}  // namespace tessel::cli
