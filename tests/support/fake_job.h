#pragma once
// A job for one item without a copy job around it: it records the log lines, answers with fixed
// settings and run options, and can be told to report a stop after some proceed() calls.

#include "engine/run_context.h"
#include "job/item_engine.h"

#include <regex>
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
    Settings settings() const override { return settingsValue; }
    OutputMode outputMode() const override { return mode; }
    const std::string& imageFolder() const override { return folder; }
    void reportFailure(const Outcome& outcome) override { failures.push_back(outcome); }
    // One check at a time, from the first sight until it is passed.
    bool meetSecurityCheck(const SecurityCheckSight& sight) override {
        sights.push_back(sight);
        const bool first = !checkInForce;
        checkInForce = true;
        return first;
    }
    bool awaitSecurityCheck() override {
        ++checkWaits;
        return proceed();
    }
    void securityCheckPassed() override {
        checkInForce = false;
        ++checksPassed;
    }

    // The log lines with their leading log time taken off.
    std::vector<std::string> logWithoutTime() const {
        static const std::regex time(R"(^\d+年\d+月\d+日(\d+时)?(\d+分)?(\d+秒)?)");
        std::vector<std::string> lines;
        for (const std::string& line : log)
            lines.push_back(
                std::regex_replace(line, time, "", std::regex_constants::format_first_only));
        return lines;
    }

    Settings settingsValue;
    OutputMode mode = OutputMode::Taobao;
    std::string folder;
    int stopAfterProceeds = -1; // -1: never stopped
    int proceedCalls = 0;
    std::vector<std::string> log;
    std::vector<std::string> rows;
    std::vector<Outcome> failures;
    std::vector<SecurityCheckSight> sights;
    bool checkInForce = false;
    int checkWaits = 0;
    int checksPassed = 0;
};

// The context of phases that read none of it: default hosts, a home that is never created, and
// `web` (none when none is given).
inline RunContext plainEnvironment(Web* web = nullptr) {
    RunContext run{.hosts = {}, .home = AppHome("/nonexistent/caskwell-home"), .brandWords = {}};
    run.web = web;
    return run;
}

} // namespace caskwell::testing
