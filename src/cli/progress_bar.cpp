/*
 * Draws a 30-character bar on standard error, using a carriage return so each call overwrites the
 * same line, and erases it with an erase-to-end-of-line sequence only when a bar was drawn.
 */
#include "cli/progress_bar.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace caskwell {

ProgressBar::ProgressBar(int total) : total_(total), terminal_(isatty(STDERR_FILENO) != 0) {}

void ProgressBar::show(int done) {
    if (!terminal_ || total_ <= 0)
        return;
    constexpr int width = 30;
    // For example, 7 done of 20 gives 7 * 30 / 20 = 10 '#' followed by 20 '-'.
    const int filled = done * width / total_;
    const std::string bar = std::string(filled, '#') + std::string(width - filled, '-');
    std::fprintf(stderr, "\r[%s] %d/%d", bar.c_str(), done, total_);
    std::fflush(stderr);
    shown_ = true;
}

void ProgressBar::clear() {
    if (!shown_)
        return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    shown_ = false;
}

} // namespace caskwell
