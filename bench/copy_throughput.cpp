// The copy job's throughput against the sample marketplace with a latency on every answer:
// items per second next to the most five workers can reach at that latency, and the CPU time
// the workers spend per item (on average and for the costliest item).
//   caskwell_copy_bench [ITEMS] [LATENCY_MS] [FAULT_RATE] [--mode taobao|biz] [--real-size]
//                       [--hostile] [--rounds N] [--keep-files]
// --real-size serves item pages at the size real ones have (about 300 KB); --hostile copies
// the pages that are broken on purpose instead of the sample items. With FAULT_RATE, a second
// run against the marketplace's fault mode (that share of all requests reset, cut, 503 or no
// HTTP) is measured against the first. --rounds repeats the fault-free run and reports the
// median too, as one run on a shared machine can be off by a fifth; the rounds' folders are
// removed only at the end, so that no round pays for the file system's clean-up of another
// (ext4 passes over the inodes freed in the last minutes when it makes a file); --keep-files
// leaves them to the caller, for runs in a row.
#include "job/copy_job.h"
#include "job/job_texts.h"
#include "market/market.h"
#include "market/sample_items.h"
#include "market/sample_services.h"
#include "session/program_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace caskwell;

// A host that keeps nothing.
class QuietHost : public JobHost {
public:
    void appendLog(const std::string&) override {}
    void setItemCount(std::size_t) override {}
    void setIdleControls() override {}
    void setRunningControls() override {}
    void showCompletionWindow(const JobCounts&) override {}
    void showMessage(const std::string& text, const std::string&) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    WizardOutcome showWizard() override { return WizardOutcome::Confirmed; }
    void showLoginBrowser() override {}
    StopAnswer askStop() override { return StopAnswer::Cancel; }
    void clearPastedLines() override {}
    std::string desktopDirectory() override { return "/tmp"; }
};

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The CPU time the workers spent in their items.
struct CpuTally {
    std::mutex mutex;
    double total = 0;
    double most = 0;
};

// Adds the CPU time each worker spends in its items.
class TimedEngine : public ItemEngine {
public:
    TimedEngine(std::unique_ptr<ItemEngine> engine, CpuTally& cpu)
        : engine_(std::move(engine)), cpu_(cpu) {}
    void copyItem(JobServices& job, const ItemTask& task) override {
        const double start = threadCpuSeconds();
        engine_->copyItem(job, task);
        const double spent = threadCpuSeconds() - start;
        const std::lock_guard lock(cpu_.mutex);
        cpu_.total += spent;
        cpu_.most = std::max(cpu_.most, spent);
    }

private:
    std::unique_ptr<ItemEngine> engine_;
    CpuTally& cpu_;
};

struct BenchOptions {
    int items = 100;
    int latencyMs = 20;
    OutputMode mode = OutputMode::Taobao;
    bool realSize = false;
    bool hostile = false;
    double faultRate = 0;
    int rounds = 1;
    bool keepFiles = false;
};

BenchOptions readOptions(int argc, char** argv) {
    BenchOptions options;
    std::vector<const char*> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--real-size")
            options.realSize = true;
        else if (arg == "--hostile")
            options.hostile = true;
        else if (arg == "--keep-files")
            options.keepFiles = true;
        else if (arg == "--rounds" && i + 1 < argc)
            options.rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--mode" && i + 1 < argc)
            options.mode =
                std::string_view(argv[++i]) == "biz" ? OutputMode::Biz : OutputMode::Taobao;
        else
            positional.push_back(argv[i]);
    }
    if (positional.size() > 0)
        options.items = std::atoi(positional[0]);
    if (positional.size() > 1)
        options.latencyMs = std::atoi(positional[1]);
    if (positional.size() > 2)
        options.faultRate = std::atof(positional[2]);
    return options;
}

// The offer ids the run copies, in turn.
std::vector<std::string> benchOfferIds(bool hostile) {
    if (hostile)
        return {"666000000001", "666000000002", "666000000003"};
    std::vector<std::string> offerIds;
    for (const market::SampleItem& item : market::sampleItems())
        if (item.offerId != market::securityCheckOfferId)
            offerIds.push_back(item.offerId);
    return offerIds;
}

struct Measurement {
    double itemsPerSecond = 0;
    double shareOfBound = 0;
    double cpuPerItemMs = 0;
    double costliestMs = 0;
    int rows = 0;
    bool written = false;
};

// The folder of one run of the bench.
std::filesystem::path runFolder(int run) {
    return std::filesystem::temp_directory_path() /
           ("caskwell-bench-" + std::to_string(getpid()) + "-" + std::to_string(run));
}

Measurement measure(const BenchOptions& bench, double faultRate, int run) {
    const int items = bench.items;
    const int latencyMs = bench.latencyMs;

    const std::filesystem::path folder = runFolder(run);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "market");
    market::MarketOptions options;
    options.dir = folder / "market";
    options.behaviour.latency = std::chrono::milliseconds(latencyMs);
    options.realSizeItemPages = bench.realSize;
    options.behaviour.faultRate = faultRate;
    options.behaviour.faultSeed = 1;
    market::Market market(options);

    const AppHome home(folder / "home");
    home.create();
    writeServiceHosts(home, market::sampleServiceHosts(market));
    const auto session = openProgramSession(home.root().string());
    session->settings.update([&bench](Settings& s) {
        s.loginPromptShown = true;
        s.bizOutputTicked = bench.mode == OutputMode::Biz;
    });
    session->settings.setOutputMode(bench.mode);

    const std::vector<std::string> offerIds = benchOfferIds(bench.hostile);
    for (int i = 0; i < items; ++i) {
        const std::string& id = offerIds[static_cast<std::size_t>(i) % offerIds.size()];
        session->list.append({"样品" + id, "", "", id});
    }

    CpuTally cpu;
    const ItemEngineFactory engines = session->itemEngines();
    QuietHost host;
    CopyJob job(host, session->list, session->settings, session->runOptions,
                [&](const RunOptions& options) -> WorkerEngineMaker {
                    return [runEngines = engines(options), &cpu] {
                        return std::make_unique<TimedEngine>(runEngines(), cpu);
                    };
                });
    job.setPackagePath((folder / "out.csv").string());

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

    std::printf("%s mode, %s pages: items %d, latency %d ms, faults %.0f%%, %.1f requests per "
                "item\n",
                bench.mode == OutputMode::Biz ? "biz" : "taobao",
                bench.hostile ? "hostile" : (bench.realSize ? "real-size" : "sample"), items,
                latencyMs, 100 * faultRate, requestsPerItem);
    std::printf("throughput %.2f items/s (bound for five workers: %.2f items/s, %.0f%%)\n",
                items / seconds, bound, 100.0 * items / seconds / bound);
    std::printf("worker CPU %.2f ms per item, %.2f ms for the costliest; rows %d of %d\n",
                1000.0 * cpu.total / items, 1000.0 * cpu.most, job.counts().succeeded, items);
    // Broken pages make no rows, so no package either.
    return {items / seconds,   items / seconds / bound, 1000.0 * cpu.total / items,
            1000.0 * cpu.most, job.counts().succeeded,  job.packageWritten() || bench.hostile};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const BenchOptions bench = readOptions(argc, argv);
    std::vector<Measurement> rounds;
    for (int round = 0; round < bench.rounds; ++round)
        rounds.push_back(measure(bench, 0, round));
    bool written =
        std::all_of(rounds.begin(), rounds.end(), [](const Measurement& m) { return m.written; });
    if (bench.rounds > 1) {
        std::vector<double> cpu;
        std::vector<double> costliest;
        std::vector<double> share;
        for (const Measurement& m : rounds) {
            cpu.push_back(m.cpuPerItemMs);
            costliest.push_back(m.costliestMs);
            share.push_back(m.shareOfBound);
        }
        std::printf("median of %d rounds: worker CPU %.2f ms per item, %.2f ms for the costliest; "
                    "%.0f%% of the bound\n",
                    bench.rounds, median(cpu), median(costliest), 100 * median(share));
    }
    if (written && bench.faultRate > 0) {
        const Measurement& clean = rounds.front();
        const Measurement faulty = measure(bench, bench.faultRate, bench.rounds);
        std::printf("with %.0f%% faults: %.0f%% of the fault-free throughput, %d rows against %d\n",
                    100 * bench.faultRate, 100 * faulty.itemsPerSecond / clean.itemsPerSecond,
                    faulty.rows, clean.rows);
        written = faulty.written;
    }
    if (!bench.keepFiles)
        for (int run = 0; run <= bench.rounds; ++run)
            std::filesystem::remove_all(runFolder(run));
    return written ? 0 : 1;
}
