#pragma once
// Where the command line gets a password from, first found first:
//   1. --password-file PATH: the file's first line, without its line end;
//   2. the environment variable TESSEL_PASSWORD;
//   3. the terminal, when standard input is one: asked without echo, the
//      prompt on standard error, twice for a write.
// An explicit option beats the environment, which beats asking, so that
// scripts never stop at a prompt.
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tessel {

// No password could be had; the command line exits 2 with what().
class PasswordUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write asks twice on the terminal, so that a typing error cannot lock the
// message away.
enum class PasswordUse { Read, Write };

struct PasswordSources {
    std::optional<std::string> file;         // the path given with --password-file
    std::optional<std::string> environment;  // the value of TESSEL_PASSWORD
    std::optional<std::string> terminal;     // the terminal device to ask on
};

// This process's sources: passwordFile, TESSEL_PASSWORD when set, and
// /dev/tty when standard input is a terminal.
PasswordSources ProcessPasswordSources(std::optional<std::string> passwordFile);

// The password from the first source there is; prompts go to prompts. Throws
// PasswordUsageError when there is none, it is empty or unreadable, or the two
// entries of a write differ.
std::string ObtainPassword(const PasswordSources& sources, PasswordUse use, std::ostream& prompts);

}  // namespace tessel
