/*
 * Redraws a percentage in place on stderr.
 */
#include "cli/TerminalProgressBar.h"

#include <iostream>

namespace tessel::cli {

void TerminalProgressBar::SetPosition(int position) {
    if (!enabled_) return;
    std::cerr << '\r' << position << '%' << std::flush;
    drawn_ = true;
}

void TerminalProgressBar::Wipe() {
    if (!drawn_) return;
    // Four blanks cover the widest text, "100%".
    std::cerr << "\r    \r" << std::flush;
    drawn_ = false;
}

}  // namespace tessel::cli
