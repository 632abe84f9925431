// The copy job's throughput against the sample marketplace with a latency on every answer:
// items per second next to the most five workers can reach at that latency, and the CPU time
// the workers spend per item. With FAULT_RATE, a second run against the marketplace's fault mode
// (that share of all requests reset, cut, 503 or no HTTP) is measured against the first.
//   caskwell_copy_bench [ITEMS] [LATENCY_MS] [FAULT_RATE]
#include "job/copy_job.h"
#include "job/job_texts.h"
#include "market/market.h"
#include "market/sample_items.h"
#include "market/sample_services.h"
#include "session/program_session.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <unistd.h>

namespace {

using namespace caskwell;

// A host that keeps nothing but the package path.
class QuietHost : public JobHost {
public:
    explicit QuietHost(std::string path) : path_(std::move(path)) {}
    void appendLog(const std::string&) override {}
    void setItemCount(std::size_t) override {}
    void setIdleControls() override {}
    void setRunningControls() override {}
    void showCompletionWindow(const JobCounts&) override {}
    std::string savePathText() override { return path_; }
    void setSavePathText(const std::string&) override {}
    void showMessage(const std::string& text, const std::string&) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    WizardOutcome showWizard() override { return WizardOutcome::Confirmed; }
    void showLoginBrowser() override {}
    StopAnswer askStop() override { return StopAnswer::Cancel; }
    void clearPastedLines() override {}
    std::string desktopDirectory() override { return "/tmp"; }

private:
    std::string path_;
};

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Adds the CPU time each worker spends in its items.
class TimedEngine : public ItemEngine {
public:
    TimedEngine(std::unique_ptr<ItemEngine> engine, std::atomic<double>& cpu)
        : engine_(std::move(engine)), cpu_(cpu) {}
    void copyItem(JobServices& job, const ItemTask& task) override {
        const double start = threadCpuSeconds();
        engine_->copyItem(job, task);
        double seen = cpu_.load();
        while (!cpu_.compare_exchange_weak(seen, seen + threadCpuSeconds() - start)) {
        }
    }

private:
    std::unique_ptr<ItemEngine> engine_;
    std::atomic<double>& cpu_;
};

struct Measurement {
    double itemsPerSecond = 0;
    int rows = 0;
    bool written = false;
};

Measurement measure(int items, int latencyMs, double faultRate) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("caskwell-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "market");
    market::MarketOptions options;
    options.dir = folder / "market";
    options.behaviour.latency = std::chrono::milliseconds(latencyMs);
    options.behaviour.faultRate = faultRate;
    options.behaviour.faultSeed = 1;
    market::Market market(options);

    const AppHome home(folder / "home");
    home.create();
    writeServiceHosts(home, market::sampleServiceHosts(market));
    const auto session = openProgramSession(home.root().string());
    session->settings.update([](Settings& s) { s.loginPromptShown = true; });

    std::vector<std::string> offerIds;
    for (const market::SampleItem& item : market::sampleItems())
        if (item.offerId != market::securityCheckOfferId)
            offerIds.push_back(item.offerId);
    for (int i = 0; i < items; ++i) {
        const std::string& id = offerIds[static_cast<std::size_t>(i) % offerIds.size()];
        session->list.append({"样品" + id, "", "", id});
    }

    std::atomic<double> cpu{0};
    const ItemEngineFactory engines = session->itemEngines();
    QuietHost host((folder / "out.csv").string());
    CopyJob job(host, session->list, session->settings, session->runOptions,
                [&] { return std::make_unique<TimedEngine>(engines(), cpu); });

    const std::uint64_t requestsBefore = market.requestCount();
    const auto start = std::chrono::steady_clock::now();
    if (!job.start())
        return {};
    job.waitUntilIdle();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double requestsPerItem =
        static_cast<double>(market.requestCount() - requestsBefore) / items;
    const double bound = CopyJob::workerCount / (requestsPerItem * latencyMs / 1000.0);

    std::printf("items %d, latency %d ms, faults %.0f%%, %.1f requests per item\n", items,
                latencyMs, 100 * faultRate, requestsPerItem);
    std::printf("throughput %.2f items/s (bound for five workers: %.2f items/s, %.0f%%)\n",
                items / seconds, bound, 100.0 * items / seconds / bound);
    std::printf("worker CPU %.2f ms per item; rows %d of %d\n", 1000.0 * cpu / items,
                job.counts().succeeded, items);
    std::filesystem::remove_all(folder);
    return {items / seconds, job.counts().succeeded, job.packageWritten()};
}

} // namespace

int main(int argc, char** argv) {
    const int items = argc > 1 ? std::atoi(argv[1]) : 100;
    const int latencyMs = argc > 2 ? std::atoi(argv[2]) : 20;
    const double faultRate = argc > 3 ? std::atof(argv[3]) : 0;

    const Measurement clean = measure(items, latencyMs, 0);
    if (!clean.written)
        return 1;
    if (faultRate <= 0)
        return 0;
    const Measurement faulty = measure(items, latencyMs, faultRate);
    std::printf("with %.0f%% faults: %.0f%% of the fault-free throughput, %d rows against %d\n",
                100 * faultRate, 100 * faulty.itemsPerSecond / clean.itemsPerSecond, faulty.rows,
                clean.rows);
    return faulty.written ? 0 : 1;
}
