#include "cli/TerminalProgressBar.h"

#include <iostream>

namespace tessel::cli {

void TerminalProgressBar::SetPosition(int position) {
    if (!enabled_) return;
    std::cerr << '\r' << position << '%' << std::flush;
    drawn_ = true;
}

// Wipes the line so that what follows starts on a clean line.
void TerminalProgressBar::Hide() {
    if (!drawn_) return;
    std::cerr << "\r    \r" << std::flush;
    drawn_ = false;
}

}  // namespace tessel::cli
