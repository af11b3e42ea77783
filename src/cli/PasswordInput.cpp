/*
 * Takes a password as one line from a file, the environment or a terminal, and refuses an empty
 * one from each of them. ProcessPasswordSources records what this process has, and ObtainPassword
 * uses the first source that is set. File and terminal share ReadLine, which reads raw
 * descriptors. Failures are thrown as PasswordUsageError, and the destructors close the descriptor
 * and restore the echo on the way out.
 */
#include "cli/PasswordInput.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tessel {
namespace {

// Owns one descriptor; a copy would close the same number twice. A failed open leaves a negative
// value, which the caller must check through get() before use.
class FileDescriptor {
public:
    FileDescriptor(const std::string& path, int flags) : fd_(open(path.c_str(), flags | O_CLOEXEC)) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Turns the terminal's echo off for its lifetime, all but the line end.
class EchoOff {
public:
    // When fd gives no terminal settings, nothing is changed here and nothing is restored later.
    explicit EchoOff(int fd) : fd_(fd), restore_(tcgetattr(fd, &saved_) == 0) {
        if (!restore_) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        // TCSAFLUSH also drops unread input, so keys typed before the prompt do not become part of
        // the password.
        tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    ~EchoOff() {
        if (restore_) tcsetattr(fd_, TCSAFLUSH, &saved_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int fd_;
    // Must stay declared before restore_: members are initialized in this order, and restore_'s
    // initializer fills saved_.
    termios saved_{};
    bool restore_;
};

// Reads errno, so it has to run before anything else can change it.
[[noreturn]] void ThrowUnreadable(const std::string& what) {
    throw PasswordUsageError("cannot read " + what + ": " + std::strerror(errno));
}

// The first line of fd without its line end ("\n" or "\r\n").
std::string ReadLine(int fd, const std::string& what) {
    std::string line;
    char chunk[256];
    while (line.find('\n') == std::string::npos) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ThrowUnreadable(what);
        if (got == 0) break;
        line.append(chunk, static_cast<size_t>(got));
    }
    // Input that ends without "\n" is kept whole, as the minimum then picks the size. Bytes read
    // past the line end are dropped: "pw\r\nx" becomes "pw\r", then "pw".
    line.resize(std::min(line.find('\n'), line.size()));
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

// The message names the source and never shows the password.
std::string NonEmpty(std::string password, const std::string& where) {
    if (password.empty()) throw PasswordUsageError("the password from " + where + " is empty");
    return password;
}

std::string PasswordFromFile(const std::string& path) {
    const std::string what = "the password file " + path;
    const FileDescriptor file(path, O_RDONLY);
    if (file.get() < 0) ThrowUnreadable(what);
    return NonEmpty(ReadLine(file.get(), what), what);
}

std::string AskOnce(int fd, const char* prompt, std::ostream& prompts) {
    prompts << prompt << std::flush;
    return NonEmpty(ReadLine(fd, "the terminal"), "the terminal");
}

std::string PasswordFromTerminal(const std::string& device, PasswordUse use, std::ostream& prompts) {
    // O_NOCTTY keeps the device from becoming the controlling terminal of this process.
    const FileDescriptor terminal(device, O_RDWR | O_NOCTTY);
    if (terminal.get() < 0) ThrowUnreadable("the terminal " + device);
    // Declared after terminal, so it is destroyed first and restores the echo while the descriptor
    // is still open. It covers both questions.
    const EchoOff quiet(terminal.get());
    std::string password = AskOnce(terminal.get(), "Password: ", prompts);
    // A read stops at the first condition and asks once.
    if (use == PasswordUse::Write && AskOnce(terminal.get(), "Password again: ", prompts) != password)
        throw PasswordUsageError("the two passwords differ");
    return password;
}

}  // namespace

PasswordSources ProcessPasswordSources(std::optional<std::string> passwordFile) {
    PasswordSources sources;
    sources.file = std::move(passwordFile);
    // A variable that is set but empty still counts as a source, so it ends in an error rather
    // than a prompt.
    if (const char* value = std::getenv("TESSEL_PASSWORD")) sources.environment = value;
    if (isatty(STDIN_FILENO)) sources.terminal = "/dev/tty";
    return sources;
}

std::string ObtainPassword(const PasswordSources& sources, PasswordUse use, std::ostream& prompts) {
    // Each branch returns or throws: an unreadable file does not fall back to the environment.
    if (sources.file) return PasswordFromFile(*sources.file);
    if (sources.environment) return NonEmpty(*sources.environment, "TESSEL_PASSWORD");
    if (sources.terminal) return PasswordFromTerminal(*sources.terminal, use, prompts);
    throw PasswordUsageError(
        "a password is needed: give --password-file PATH, set TESSEL_PASSWORD, or run on a terminal");
}

}  // namespace tessel
