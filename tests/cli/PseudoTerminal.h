#pragma once
// A pseudo-terminal: the test types on its master side; the code under test
// reads its slave side as it would read /dev/tty.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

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

    // Returns once the echo is off (or after ten seconds without, so that a
    // fault fails the test rather than hanging it).
    void AwaitEchoOff() const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Echoes() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Type(const std::string& keys) const {
        EXPECT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // What the terminal showed so far: everything up to a marker written last.
    std::string Screen() const {
        const std::string marker = "<end>";
        EXPECT_EQ(write(slave_, marker.data(), marker.size()), static_cast<ssize_t>(marker.size()));
        std::string screen;
        char chunk[256];
        while (screen.find(marker) == std::string::npos) {
            const ssize_t got = read(master_, chunk, sizeof chunk);
            if (got <= 0) break;
            screen.append(chunk, static_cast<size_t>(got));
        }
        return screen.substr(0, screen.find(marker));
    }

private:
    int master_;
    int slave_ = -1;
    std::string device_;
};

}  // namespace tessel::testing
