/*
 * Checks which source a password is taken from, and which inputs are refused with what message.
 * The file and environment tests fill a PasswordSources by hand and call ObtainPassword directly,
 * or through ErrorOf when they want the text of the refusal. The terminal tests go through
 * AskOnTerminal, which runs the blocking read on a second thread against a pseudo-terminal while
 * the test thread types. PromptLog is the state those two threads share: keys are typed only after
 * it shows the prompt, and the results are used only after the reader has been joined.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "cli/PasswordInput.h"
#include "cli/PseudoTerminal.h"
#include "support/TempDir.h"

namespace tessel {
namespace {

using tessel::testing::PseudoTerminal;
using tessel::testing::TempDir;

// Turns a refusal into its text so that a test can search it. Only PasswordUsageError is caught;
// another exception type escapes and fails the test.
std::string ErrorOf(const PasswordSources& sources, PasswordUse use = PasswordUse::Read) {
    std::ostringstream prompts;
    try {
        ObtainPassword(sources, use, prompts);
    } catch (const PasswordUsageError& error) {
        return error.what();
    }
    // None of the searched reasons occurs in this text, so a password that is wrongly accepted
    // fails the caller's check.
    return "no error";
}

TEST(PasswordFile, GivesItsFirstLineWithoutTheLineEnd) {
    const TempDir dir;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"s3cret\n", "s3cret"},          {"s3cret", "s3cret"},
        {"s3cret\r\n", "s3cret"},        {"two words\nsecond line\n", "two words"},
        {std::string(1000, 'p') + "\n", std::string(1000, 'p')},
    };
    for (const auto& [content, password] : files) {
        std::ostringstream prompts;
        PasswordSources sources;
        sources.file = dir.Write("password", content);
        // PasswordUse::Write would ask twice on a terminal; the empty prompt text below shows that
        // a password from a file is not asked for again.
        EXPECT_EQ(ObtainPassword(sources, PasswordUse::Write, prompts), password);
        EXPECT_EQ(prompts.str(), "");
    }
}

TEST(PasswordFile, EmptyOrUnreadableIsAUsageError) {
    const TempDir dir;
    // Only the first line counts, so "blank" is refused although its second line has text. The
    // folder itself is tried because on Linux a folder can be opened for reading and fails only at
    // the read, unlike the missing path.
    const std::vector<std::pair<std::string, std::string>> files = {
        {dir.Write("empty", ""), "is empty"},
        {dir.Write("blank", "\nsecond line\n"), "is empty"},
        {(dir.path() / "missing").string(), "cannot read the password file"},
        {dir.path().string(), "cannot read the password file"},
    };
    for (const auto& [path, reason] : files) {
        PasswordSources sources;
        sources.file = path;
        EXPECT_NE(ErrorOf(sources).find(reason), std::string::npos) << path << ": " << ErrorOf(sources);
    }
}

TEST(PasswordSources, TheFileComesFirstThenTheEnvironmentThenTheTerminal) {
    const TempDir dir;
    PasswordSources sources;
    sources.file = dir.Write("password", "from file\n");
    sources.environment = "from environment";
    // A path that does not exist makes reaching the terminal visible as an error, where a real
    // terminal would block the test waiting for keys.
    sources.terminal = (dir.path() / "no terminal").string();
    std::ostringstream prompts;
    EXPECT_EQ(ObtainPassword(sources, PasswordUse::Read, prompts), "from file");
    // Each reset removes the source that won, so the next call shows which one follows it.
    sources.file.reset();
    EXPECT_EQ(ObtainPassword(sources, PasswordUse::Read, prompts), "from environment");
    sources.environment.reset();
    EXPECT_NE(ErrorOf(sources).find("cannot read the terminal"), std::string::npos);
    sources.terminal.reset();
    EXPECT_NE(ErrorOf(sources).find("a password is needed"), std::string::npos);
    EXPECT_EQ(prompts.str(), "");
}

TEST(PasswordSources, AnEmptyEnvironmentValueIsAUsageError) {
    PasswordSources sources;
    // The value is set but empty, which differs from an absent one: it is refused, not passed over
    // for the next source.
    sources.environment = "";
    EXPECT_NE(ErrorOf(sources).find("TESSEL_PASSWORD is empty"), std::string::npos);
}

TEST(PasswordSources, TheProcessEnvironmentIsRead) {
    // The last argument overwrites a value that the caller's environment may already hold.
    setenv("TESSEL_PASSWORD", "from environment", 1);
    EXPECT_EQ(ProcessPasswordSources("a file").environment, "from environment");
    EXPECT_EQ(ProcessPasswordSources("a file").file, "a file");
    unsetenv("TESSEL_PASSWORD");
    EXPECT_EQ(ProcessPasswordSources(std::nullopt).environment, std::nullopt);
}

// What one run of AskOnTerminal left behind. Either password or error is filled, depending on
// whether ObtainPassword returned or threw. The prompts go to a stream of their own, so typed keys
// that turn up in screen got there by echo.
struct TerminalSession {
    std::string password;
    std::string error;
    std::string prompts;
    std::string screen;
    bool echoesAfterwards = false;
};

// The prompts that the reading thread writes, as the test thread sees them.
// The reader prompts once the echo is off, so the test types after the prompt.
class PromptLog : public std::streambuf {
public:
    // Returns once text was written, or once the reader is done without it.
    void AwaitText(const std::string& text) {
        std::unique_lock lock(mutex_);
        // The predicate is checked before sleeping, so text written before this call is not
        // missed. Without done_ in it, a reader that fails before prompting would leave the test
        // waiting forever.
        written_.wait(lock, [&] { return done_ || text_.find(text) != std::string::npos; });
    }
    void Done() {
        const std::lock_guard lock(mutex_);
        done_ = true;
        written_.notify_all();
    }
    std::string Text() {
        const std::lock_guard lock(mutex_);
        return text_;
    }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::lock_guard lock(mutex_);
        text_.append(s, static_cast<size_t>(n));
        written_.notify_all();
        return n;
    }
    // No buffer is ever set, so a character written singly arrives here. It is passed to xsputn,
    // which takes the lock; locking here as well would deadlock, since std::mutex is not
    // recursive.
    int_type overflow(int_type c) override {
        // An eof argument carries no character to store, and not_eof reports success instead of
        // putting the stream into a failed state.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char one = traits_type::to_char_type(c);
        xsputn(&one, 1);
        return c;
    }

private:
    std::mutex mutex_;
    std::condition_variable written_;
    std::string text_;
    bool done_ = false;
};

// Types keys once the first prompt is written.
TerminalSession AskOnTerminal(const std::string& keys, PasswordUse use) {
    const PseudoTerminal terminal;
    PasswordSources sources;
    sources.terminal = terminal.device();
    TerminalSession session;
    PromptLog log;
    std::ostream prompts(&log);
    // ObtainPassword blocks until a line arrives, so it needs a thread of its own while this one
    // types. The usage error is caught inside the thread, because an exception leaving a thread
    // function ends the process.
    std::thread reader([&] {
        try {
            session.password = ObtainPassword(sources, use, prompts);
        } catch (const PasswordUsageError& error) {
            session.error = error.what();
        }
        log.Done();
    });
    log.AwaitText("Password: ");
    // For a write both lines are typed at once, and the second waits in the terminal's input queue
    // until the second prompt is answered. Code that discarded pending input between the prompts
    // would hang here.
    terminal.Type(keys);
    // The join makes the reader's writes to session visible to this thread, and ensures that the
    // echo state read below is the final one.
    reader.join();
    session.prompts = log.Text();
    session.screen = terminal.Screen();
    session.echoesAfterwards = terminal.Echoes();
    return session;
}

TEST(PasswordTerminal, AsksWithoutEchoAndRestoresTheEcho) {
    const TerminalSession read = AskOnTerminal("s3cret\n", PasswordUse::Read);
    EXPECT_EQ(read.password, "s3cret");
    EXPECT_EQ(read.prompts, "Password: ");
    EXPECT_EQ(read.screen.find("s3cret"), std::string::npos) << read.screen;
    EXPECT_TRUE(read.echoesAfterwards);
}

TEST(PasswordTerminal, AWriteAsksTwiceAndTheEntriesMustMatch) {
    const TerminalSession same = AskOnTerminal("s3cret\ns3cret\n", PasswordUse::Write);
    EXPECT_EQ(same.password, "s3cret");
    EXPECT_EQ(same.prompts, "Password: Password again: ");
    EXPECT_EQ(same.screen.find("s3cret"), std::string::npos) << same.screen;

    // The entries differ only in the last character, and the echo has to come back on this failing
    // path too.
    const TerminalSession differing = AskOnTerminal("s3cret\ns3cre7\n", PasswordUse::Write);
    EXPECT_EQ(differing.error, "the two passwords differ");
    EXPECT_TRUE(differing.echoesAfterwards);
}

TEST(PasswordTerminal, NothingEnteredIsAUsageError) {
    // A bare line end gives an empty line; \x04 is Ctrl-D, which ends the input without a line.
    for (const std::string keys : {"\n", "\x04"})
        EXPECT_EQ(AskOnTerminal(keys, PasswordUse::Read).error, "the password from the terminal is empty");
}

}  // namespace
}  // namespace tessel
