#include "cli/StopSignals.h"

#include <csignal>

namespace tessel::cli {

namespace {

// Only lock-free atomics may be touched in a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

std::atomic<bool> requested{false};
std::atomic<int> stopSignal{0};

extern "C" void RecordStop(int signal) {
    stopSignal = signal;
    requested = true;
}

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = RecordStop;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for the terminal's answer ends with the signal too.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

const std::atomic<bool>& StopRequested() { return requested; }

int StopStatus() { return 128 + stopSignal; }

}  // namespace tessel::cli
