#pragma once
// A job for the engine phases: fixed settings and run options, log lines and rows kept.

#include "job/item_engine.h"

#include <string>
#include <vector>

namespace caskwell::testing {

class FakeJob : public JobServices {
public:
    bool proceed() override { return running; }
    void appendLog(const std::string& line) override { logLines.push_back(line); }
    bool appendRow(const ItemTask&, const std::string& row) override {
        rows.push_back(row);
        return running;
    }
    Settings settings() const override { return jobSettings; }
    const RunOptions& runOptions() const override { return options; }
    OutputMode outputMode() const override { return OutputMode::Taobao; }
    const std::string& imageFolder() const override { return images; }

    bool running = true;
    Settings jobSettings;
    RunOptions options;
    std::string images = "/tmp/images";
    std::vector<std::string> logLines;
    std::vector<std::string> rows;
};

} // namespace caskwell::testing
