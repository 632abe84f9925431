#pragma once
// The per-item work a copy job's worker runs. One engine object per worker, so an engine may keep
// per-worker state (its prepared patterns) without locks.

#include "config/run_options.h"
#include "config/settings.h"
#include "result/outcome.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace caskwell {

struct ItemTask {
    int workerNumber = 0; // 1 to 5
    int itemNumber = 0;   // 1-based number in the job; the list row is itemNumber - 1
    int itemCount = 0;    // items in the job
    std::string offerId;
    std::string title; // as collected
};

// A page of the marketplace's security check where a worker asked for another page.
struct SecurityCheckSight {
    std::string blockedAddress; // the page asked for
    std::string checkAddress;   // where the check is passed: the address the page names, else
                                // the blocked one
    // The marketplace's page hosts ("host" or "host:port", lower case): while the check stands,
    // requests to them wait.
    std::vector<std::string> pageHosts;

    bool operator==(const SecurityCheckSight&) const = default;
};

// What the job offers the engine while it copies one item. Every call waits while the job is
// paused and does nothing once it was stopped.
class JobServices {
public:
    virtual ~JobServices() = default;

    // Waits while paused; false when the job was stopped and the item must end now.
    virtual bool proceed() = 0;
    virtual void appendLog(const std::string& line) = 0;
    // Appends the item's package row (ending in "\r\n") and marks the item done in the list.
    // false when the job was stopped before the row could be added.
    virtual bool appendRow(const ItemTask& task, const std::string& row) = 0;
    virtual Settings settings() const = 0;
    virtual OutputMode outputMode() const = 0;
    virtual const std::string& imageFolder() const = 0;

    // The page this worker asked for came back as the security check. True when no check was in
    // force: the whole job now waits for this one, and this worker probes it.
    virtual bool meetSecurityCheck(const SecurityCheckSight& sight) = 0;
    // Waits before the worker asks for its blocked page again: the probe for its next turn (after
    // 2, 4, 8, 16, 32, then every 60 seconds; at once on "继续"), any other worker until the check
    // is over. False when the job was stopped.
    virtual bool awaitSecurityCheck() = 0;
    // The page came without the check after such a wait: when this worker probed the check, the
    // job goes on.
    virtual void securityCheckPassed() = 0;

    // Why the current item cannot go into the package, shown to the user with the failed items.
    // The first outcome an item reports counts.
    virtual void reportFailure(const Outcome& outcome) { (void)outcome; }
    // How many places of the item's row were mended ("修正可能被拒绝的数据"), told after the row
    // was added.
    virtual void countMends(int count) { (void)count; }
};

class ItemEngine {
public:
    virtual ~ItemEngine() = default;
    virtual void copyItem(JobServices& job, const ItemTask& task) = 0;
};

// Makes one worker's engine; called on the worker threads, at once from several of them.
using WorkerEngineMaker = std::function<std::unique_ptr<ItemEngine>()>;
// Asked once per run, on the thread that starts it, with the run's options, so whatever the
// engines need from the program is read there; the workers only build their engines from what it
// returned.
using ItemEngineFactory = std::function<WorkerEngineMaker(const RunOptions& options)>;

} // namespace caskwell
