// tessel: the three operations from a shell.
#include <deque>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/MessageCommands.h"
#include "cli/PasswordInput.h"
#include "cli/Session.h"
#include "cli/StopSignals.h"
#include "message/Message.h"
#include "pipeline/Drivers.h"
#include "pipeline/FramedMessage.h"

namespace {

using namespace tessel;
using namespace tessel::cli;

std::deque<std::string> FullPaths(const std::vector<std::string>& paths) {
    std::deque<std::string> full;
    for (const std::string& path : paths) full.push_back(FullPath(path));
    return full;
}

int RunWrite(Session& session, const CommandLine& commandLine) {
    WriteBits(session, commandLine, *commandLine.message);
    return session.state.MessagePos < session.state.MessageLength ? kExitIncomplete : kExitDone;
}

int RunOperation(const CommandLine& commandLine) {
    if (commandLine.Framed() && commandLine.command == "write") return RunFramedWrite(commandLine);
    if (commandLine.Framed() && commandLine.command == "read") return RunFramedRead(commandLine);
    Session session(commandLine, FullPaths(commandLine.nextPaths));
    if (commandLine.command == "capacity") {
        DetermineCapacity(session.state, session.progress);
        if (commandLine.asText) session.platform.ShowMessage(TextCapacityLine(session.state.TotalBits));
    } else if (commandLine.command == "read") {
        TerminalResultField result;
        session.platform.ShowResultBeforeNextMessage(result);
        ReadStegoMessage(session.state, session.progress, result);
    } else {
        return RunWrite(session, commandLine);
    }
    return kExitDone;
}

// The exit status of an error that ended the run, its text on stderr.
int Refused(const std::exception& error, int status) {
    std::cerr << error.what() << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine commandLine;
    if (const auto status = ParseCommandLine(argc, argv, commandLine)) return *status;
    if (commandLine.message == "-") commandLine.message = BitsFromStandardInput();
    if (const std::string refusal = CheckInput(commandLine); !refusal.empty()) {
        std::cerr << refusal << '\n';
        return kExitBadInput;
    }
    CatchStopSignals();
    try {
        const int status = RunOperation(commandLine);
        return StopRequested() ? StopStatus() : status;
    } catch (const UsageError& e) {
        return Refused(e, kExitBadInput);
    } catch (const PasswordUsageError& e) {
        return Refused(e, kExitBadInput);
    } catch (const HiddenFileUnreadable& e) {
        return Refused(e, kExitBadInput);
    } catch (const MessageTooLong& e) {
        return Refused(e, kExitIncomplete);
    } catch (const std::exception& e) {
        // After a stop, whatever ended the run was the stop.
        if (StopRequested()) return StopStatus();
        return Refused(e, kExitFailed);
    }
}
