#pragma once
// A pseudo-terminal: the test types on its master side; the code under test
// reads its slave side as it would read /dev/tty.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tessel::testing {

class PseudoTerminal {
public:
    PseudoTerminal() : master_(posix_openpt(O_RDWR | O_NOCTTY)) {
        EXPECT_GE(master_, 0);
        EXPECT_EQ(grantpt(master_), 0);
        EXPECT_EQ(unlockpt(master_), 0);
        device_ = ptsname(master_);
        slave_ = open(device_.c_str(), O_RDWR | O_NOCTTY);
        EXPECT_GE(slave_, 0);
    }
    ~PseudoTerminal() {
        close(slave_);
        close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& device() const { return device_; }

    bool Echoes() const {
        termios settings{};
        tcgetattr(slave_, &settings);
        return (settings.c_lflag & ECHO) != 0;
    }

    // Returns once the terminal has shown text since the last Screen. A
    // program writes its prompt only once it is ready for the answer (with the
    // echo as it wants it), so typing after this never races the program. A
    // minute without output fails the test rather than hanging it.
    void AwaitText(const std::string& text) const {
        while (shown_.find(text) == std::string::npos) {
            pollfd ready{master_, POLLIN, 0};
            if (poll(&ready, 1, 60'000) != 1 || !ReadMore()) {
                ADD_FAILURE() << "the terminal never showed \"" << text << "\"; it showed \"" << shown_ << "\"";
                return;
            }
        }
    }

    void Type(const std::string& keys) const {
        EXPECT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // What the terminal showed since the last Screen: everything up to a
    // marker written last.
    std::string Screen() const {
        const std::string marker = "<end>";
        EXPECT_EQ(write(slave_, marker.data(), marker.size()), static_cast<ssize_t>(marker.size()));
        while (shown_.find(marker) == std::string::npos)
            if (!ReadMore()) break;
        const std::string screen = shown_.substr(0, shown_.find(marker));
        shown_.clear();
        return screen;
    }

private:
    bool ReadMore() const {
        char chunk[256];
        const ssize_t got = read(master_, chunk, sizeof chunk);
        if (got <= 0) return false;
        shown_.append(chunk, static_cast<size_t>(got));
        return true;
    }

    int master_;
    int slave_ = -1;
    std::string device_;
    mutable std::string shown_;  // read from the terminal, not yet taken by Screen
};

}  // namespace tessel::testing
