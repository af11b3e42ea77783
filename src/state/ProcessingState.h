#pragma once
// What belongs to the whole operation: its mode, the message, the running
// counters, the file list and the trace of the last file. The application
// owns one instance; each test its own. The files' workers never touch it.
#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Platform.h"
#include "state/FileState.h"

namespace tessel {

struct ProcessingState {
    explicit ProcessingState(Platform& platform) : Ui(platform) {}

    Platform& Ui;

    int32_t OpMode = 0;  // 1 read, 3 write, 4 capacity
    CarrierKind Carrier = CarrierKind::Basic;
    std::string Message;  // a write's bits, "0" and "1"
    int32_t TotalBits = 0;
    uint32_t MessagePos = 0;
    uint32_t MessageLength = 0;
    int32_t FileIndex = 0;
    // Files processed side by side; 0: one per hardware thread.
    int32_t Jobs = 0;
    // Set from outside (a signal) to end the operation between two files.
    const std::atomic<bool>* StopRequested = nullptr;
    Layout OutputLayout = Layout::Classic;  // how a write lays out its groups

    // Chooser fields.
    int32_t DialogAccepted = 0;
    std::string SelectedPath;

    // The sources of the next operation, ascending without regard to case.
    std::vector<std::string> FileList;
    // Entries that the selection saw on disk: one that is gone when it is
    // read has vanished during the operation, which is an error.
    std::unordered_set<std::string> FoundFiles;
    // The trace lines of the last file parsed.
    std::vector<std::string> TraceList;
};

}  // namespace tessel
