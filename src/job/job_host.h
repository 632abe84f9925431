#pragma once
// What a copy job needs of the program that runs it. The desktop program carries these out on
// its GUI thread in call order; caskwell-cli on its terminal; tests record them. Any of them may be
// called from a worker thread.

#include "job/item_engine.h"
#include "result/outcome.h"

#include <cstddef>
#include <optional>
#include <string>

namespace caskwell {

enum class StopAnswer { Yes, No, Cancel };

// How the generation wizard was left: "确认", "取消", or the window's close box.
enum class WizardOutcome { Confirmed, Cancelled, Closed };

struct JobCounts {
    int total = 0;     // "下载总数"
    int succeeded = 0; // "成功下载"
    int failed = 0;    // "下载失败"
    int flagged = 0;   // items of the written package that the package check expects rejected
    // Places mended while the rows were built; none when the run did not mend.
    std::optional<int> mended{};
    // Whether the package was written; when it was not, no item counts as copied.
    bool packageWritten = true;
};

// How one item of a job ended, told once per item whose engine returned while the job ran (an
// item cut off by a stop is not told).
struct ItemOutcome {
    int itemNumber = 0; // 1-based number in the job
    int itemCount = 0;  // items in the job
    std::string offerId;
    std::string title; // as collected
    bool copied = false;
    Outcome outcome;    // why the item is not in the package; Done when copied
    std::string reason; // the outcome's words (outcome_words.h); empty when copied
};

class JobHost {
public:
    virtual ~JobHost() = default;

    // One or more whole log lines, each ending in "\r\n".
    virtual void appendLog(const std::string& text) = 0;
    virtual void setItemCount(std::size_t count) = 0;
    virtual void setIdleControls() = 0;
    virtual void setRunningControls() = 0;
    virtual void showCompletionWindow(const JobCounts& counts) = 0;
    // The package path the job now holds: the path a start made for the run, or none after a
    // run's end. A host that shows no path ignores it.
    virtual void showPackagePath(const std::optional<std::string>& path) { (void)path; }
    virtual void showMessage(const std::string& text, const std::string& title) = 0;
    // Shown modally; the confirmed choices are stored in the run options the job was given.
    virtual WizardOutcome showWizard() = 0;
    virtual void showLoginBrowser() = 0;
    virtual StopAnswer askStop() = 0;
    // The pasted multi-address text of the collector, cleared at the end of a run.
    virtual void clearPastedLines() = 0;
    virtual std::string desktopDirectory() = 0;

    // Progress of a job, item by item; a host without a progress display ignores it.
    virtual void itemFinished(const ItemOutcome& outcome) { (void)outcome; }

    // The marketplace's security check: told once when the job begins to wait for one (`check`
    // says where the user passes it), and with none when it goes on.
    virtual void securityCheckChanged(const std::optional<SecurityCheckSight>& check) {
        (void)check;
    }
};

} // namespace caskwell
