#pragma once
// Ctrl-C during a copy: the first asks the job to stop and write what is done, the second to
// stop without writing. The handler only counts; the command acts on the count.

namespace caskwell {

class StopSignals {
public:
    StopSignals();  // counts SIGINT and SIGTERM from now on
    ~StopSignals(); // restores the previous handlers
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int count() const;
};

} // namespace caskwell
