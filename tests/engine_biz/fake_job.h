#pragma once
// A job for one item without a copy job around it: it records log lines and rows, answers with
// fixed settings, and can be told to report a stop after some proceed() calls.

#include "job/item_engine.h"

#include <string>
#include <vector>

namespace caskwell::testing {

class FakeJob : public JobServices {
public:
    bool proceed() override {
        ++proceedCalls;
        return stopAfterProceeds < 0 || proceedCalls <= stopAfterProceeds;
    }
    void appendLog(const std::string& line) override { log.push_back(line); }
    bool appendRow(const ItemTask&, const std::string& row) override {
        rows.push_back(row);
        return true;
    }
    Settings settings() const override { return {}; }
    const RunOptions& runOptions() const override { return options; }
    OutputMode outputMode() const override { return OutputMode::Biz; }
    const std::string& imageFolder() const override { return folder; }

    RunOptions options;
    std::string folder;
    int stopAfterProceeds = -1; // -1: never stopped
    int proceedCalls = 0;
    std::vector<std::string> log;
    std::vector<std::string> rows;
};

} // namespace caskwell::testing
