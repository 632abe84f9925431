#pragma once
// Job services for one item without a job: fixed settings, run options and output mode, a
// recorded log, and a stop that can be switched on.

#include "job/item_engine.h"

#include <string>
#include <vector>

namespace caskwell::testing {

class FakeJob : public JobServices {
public:
    bool proceed() override { return !stopped; }
    void appendLog(const std::string& line) override { log.push_back(line); }
    bool appendRow(const ItemTask&, const std::string&) override { return !stopped; }
    Settings settings() const override { return settingsValue; }
    const RunOptions& runOptions() const override { return options; }
    OutputMode outputMode() const override { return mode; }
    const std::string& imageFolder() const override { return folder; }

    Settings settingsValue;
    RunOptions options;
    OutputMode mode = OutputMode::Taobao;
    std::string folder;
    bool stopped = false;
    std::vector<std::string> log;
};

} // namespace caskwell::testing
