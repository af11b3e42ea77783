#pragma once
// SIGINT and SIGTERM end an operation between two files: their handlers only
// record the signal, and the drivers consult the flag.
#include <atomic>

namespace tessel::cli {

// Installs the handlers of SIGINT and SIGTERM.
void CatchStopSignals();

// Set once one of them has come.
const std::atomic<bool>& StopRequested();

// The exit status after a stop: 128 + the signal.
int StopStatus();

}  // namespace tessel::cli
