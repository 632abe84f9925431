#pragma once
// A one-line progress bar on standard error, drawn only when standard error is a terminal.

namespace caskwell {

class ProgressBar {
public:
    explicit ProgressBar(int total);
    // Draws the bar for `done` items of the total.
    void show(int done);
    // Removes the bar so other output starts on a clean line.
    void clear();

private:
    int total_;
    bool terminal_;
    bool shown_ = false;
};

} // namespace caskwell
