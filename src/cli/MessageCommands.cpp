/*
 * Hides a text or a file as a framed message and reads such a message back. A write settles the
 * bytes and the sources of every pass first, checks the room, and only then builds the session
 * that makes the copies. A read builds its session at once, as its sources are PATH's alone. Both
 * ask for the password after these checks, so nobody types one for a run that they refuse.
 */
#include "cli/MessageCommands.h"

#include <unistd.h>

#include <deque>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

#include "cli/PasswordInput.h"
#include "cli/Session.h"
#include "message/Message.h"
#include "message/Password.h"
#include "pipeline/FramedMessage.h"
#include "pipeline/SourceSelection.h"
#include "platform/FileServices.h"
#include "platform/StagedFile.h"

namespace tessel::cli {

namespace {

// Without a password option the result is a default Password, so callers pass password.get()
// either way. Prompts go to stderr, since stdout may carry the message.
Password RunPassword(const CommandLine& commandLine, PasswordUse use) {
    if (!commandLine.WantsPassword()) return Password();
    return Password(ObtainPassword(ProcessPasswordSources(commandLine.passwordFile), use, std::cerr));
}

// Presence decides, not content: an empty --text is still a message. Without a text, hidden must
// be set, as it is dereferenced here.
std::string MessageBytes(const CommandLine& commandLine) {
    return commandLine.text ? *commandLine.text : ReadHiddenFile(*commandLine.hidden);
}

// Compares the framed size in bits, not the bare bytes; an exact fit passes.
bool Fits(size_t messageBytes, const FramedCover& cover) {
    return static_cast<int64_t>(FramedBits(messageBytes)) <= cover.CapacityBits();
}

// The exception is built for its wording alone and is not thrown.
std::string MoreSourcesQuestion(size_t messageBytes, const FramedCover& cover) {
    const MessageTooLong tooLong(FramedBits(messageBytes), static_cast<size_t>(cover.CapacityBits()));
    return std::string(tooLong.what()) + " Add the sources of one more pass?";
}

// The sources of the passes after the first: every --next path, then, while
// the message does not fit and a person can answer, the sources they name.
// All are chosen before the first copy is made, since the frame is sized to
// them all; the passes that a write would never reach are left out.
std::deque<std::string> PlanPasses(const CommandLine& commandLine, size_t messageBytes, FramedCover& cover) {
    // This session has no queued paths, so its platform puts the questions to the person instead
    // of answering them from --next.
    Session asker(commandLine, {});
    std::vector<std::string> passes;
    // Each call replaces the asker's selection and adds its files as one pass; passes and the
    // cover therefore keep the same order, which the cut below relies on.
    auto add = [&](const std::string& path) {
        SelectSources(asker.state, commandLine, path);
        cover.AddPass(asker.state.FileList, commandLine.jobs, asker.state.Carrier, asker.platform);
        passes.push_back(path);
    };
    add(FullPath(commandLine.path));
    for (const std::string& next : commandLine.nextPaths) add(FullPath(next));
    // The room is tested first, so a message that fits raises no question, and a script never sees
    // one. A refusal or a missing path ends the loop, and the caller's room check follows.
    while (!Fits(messageBytes, cover) && Interactive() &&
           asker.platform.AskYesNo(MoreSourcesQuestion(messageBytes, cover)) &&
           asker.platform.ChooseSources(asker.state))
        add(FullPath(asker.state.SelectedPath));
    // PATH is the first entry and the write's session selects it itself, so it is not returned.
    // With PATH, B and C and two passes used, the result is B alone.
    passes.resize(cover.PassesUsed());
    return {std::next(passes.begin()), passes.end()};
}

// The hidden bytes never replace a source.
void RefuseToReplaceASource(const std::string& output, const std::vector<std::string>& sources) {
    if (FileIdentities(sources).Holds(output))
        throw UsageError("Cannot write the message to " + output + ": it is a source");
}

void PrintText(const std::string& text) {
    // The explicit length lets zero bytes in the message through.
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The line end is for a person's screen only; a pipe or a file gets exactly the message.
    if (isatty(STDOUT_FILENO)) std::cout << '\n';
    std::cout.flush();
}

}  // namespace

std::string BitsFromStandardInput() {
    std::string bits(std::istreambuf_iterator<char>(std::cin), {});
    // The order matters: "01\r\n" loses its "\n" first and then its "\r", giving "01". Of two
    // closing "\n" one stays.
    if (bits.ends_with('\n')) bits.pop_back();
    if (bits.ends_with('\r')) bits.pop_back();
    return bits;
}

int RunFramedWrite(const CommandLine& commandLine) {
    const std::string bytes = MessageBytes(commandLine);
    FramedCover cover;
    std::deque<std::string> nextPaths = PlanPasses(commandLine, bytes.size(), cover);
    RequireRoom(bytes.size(), static_cast<size_t>(cover.CapacityBits()));
    // The planned paths answer the platform's questions between passes, so nobody is asked twice
    // for the same sources.
    Session session(commandLine, std::move(nextPaths));
    const Password password = RunPassword(commandLine, PasswordUse::Write);
    WriteBits(session, commandLine, FramedMessageBits(bytes, cover, password.get()));
    // A position short of the length means that some bits found no place or the write ended early.
    return session.state.MessagePos < session.state.MessageLength ? kExitIncomplete : kExitDone;
}

int RunFramedRead(const CommandLine& commandLine) {
    Session session(commandLine, {});
    // Needs the file list that the session has just selected, and comes before the password
    // prompt.
    if (commandLine.output) RefuseToReplaceASource(FullPath(*commandLine.output), session.state.FileList);
    const Password password = RunPassword(commandLine, PasswordUse::Read);
    const std::optional<std::string> message = ReadFramedMessage(session.state, session.progress, password.get());
    // Tests presence, so an empty hidden message still counts as found. OUT is not touched on this
    // way out.
    if (!message) {
        std::cerr << kNoMessageFound << '\n';
        return kExitNoMessage;
    }
    if (commandLine.output) StagedFile(FullPath(*commandLine.output), *message).Commit();
    else PrintText(*message);
    return kExitDone;
}

}  // namespace tessel::cli
