#include "engine/item_copy_engine.h"

#include "engine/biz/business_assistant_path.h"
#include "engine/catalogue/attribute_mapping.h"
#include "engine/catalogue/catalogue_store.h"
#include "engine/catalogue/category_search.h"
#include "engine/description/description_phase.h"
#include "engine/item/attribute_list.h"
#include "engine/item/food_parameters.h"
#include "engine/item/image_file.h"
#include "engine/item/item_fields.h"
#include "engine/item/item_page.h"
#include "engine/item/main_images.h"
#include "engine/item/sale_images.h"
#include "engine/item/sku_and_price.h"
#include "engine/item_work.h"
#include "package/biz_row.h"
#include "package/clean_title.h"
#include "package/record_mend.h"
#include "package/taobao_row.h"
#include "text/log_time.h"
#include "web/download_failures.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace caskwell {

namespace {

using Phase = void (*)(JobServices&, const EngineEnvironment&, ItemWork&);

// Why an item gets no package row, for the list of failed items.
constexpr std::string_view itemPageNotRead = "宝贝页面下载失败";
constexpr std::string_view noTitleOnPage = "宝贝页面中没有找到标题";
constexpr std::string_view titleCleanedAway = "标题清理后为空";

// The Taobao Assistant phases between the title and the description, in the order the later
// ones rely on: the category search needs the category id, the mapping the catalogue, the
// SKU list and the sale-attribute pictures.
constexpr std::array<Phase, 9> taobaoPhases{
    readStockAndCategory, searchCategory,     readCertificate, readSkuAndPrice, downloadSaleImages,
    readAttributeList,    readFoodParameters, loadCatalogue,   mapAttributes,
};

class ItemCopyEngine : public ItemEngine {
public:
    explicit ItemCopyEngine(EngineEnvironment environment) : env_(std::move(environment)) {}

    void copyItem(JobServices& job, const ItemTask& task) override {
        ItemWork work;
        work.task = task;
        const DownloadFailureRecord failures;
        const bool written = copyPhases(job, work, failures) && finishItem(job, work);
        if (failures.failure())
            abandonItem(job, work, *failures.failure());
        // The files of an item the package does not hold would only be stray files.
        if (!written)
            removeImageFiles(work.imageFiles);
    }

private:
    // False when the item must end before its row: the job was stopped, or a download failed
    // for good.
    bool copyPhases(JobServices& job, ItemWork& work, const DownloadFailureRecord& failures) {
        const auto run = [&](Phase phase) {
            phase(job, env_, work);
            return !failures.failure() && job.proceed();
        };
        if (!run(fetchItemPage))
            return false;
        if (work.pageText.empty())
            job.reportFailure(std::string(itemPageNotRead));
        if (!run(readTitle))
            return false;
        if (work.record.title.empty())
            job.reportFailure(std::string(noTitleOnPage));
        if (job.outputMode() == OutputMode::Taobao) {
            for (const Phase phase : taobaoPhases)
                if (!run(phase))
                    return false;
        } else if (!run(runBusinessAssistantPath)) {
            return false;
        }
        return run(processDescription) && run(downloadMainImages);
    }

    // An item with a failed download is left out of the package whole, and the log says which
    // item and why, so it can be copied again from the list.
    void abandonItem(JobServices& job, const ItemWork& work, const DownloadFailure& failure) {
        const std::string address = itemPageAddress(env_.hosts, work.task.offerId);
        std::string reason = failure.reason;
        if (failure.address != address)
            reason += "（" + failure.address + "）";
        job.appendLog(logTime() + " 下载失败，宝贝未写入数据包：" + address + "：" + reason +
                      "\r\n");
        job.reportFailure(address + "：" + reason);
    }

    // The end of an item: the image swap, title cleaning, and the row for an item with a title.
    // Whether the row was added.
    bool finishItem(JobServices& job, ItemWork& work) {
        ItemRecord& record = work.record;
        const RunOptions& options = job.runOptions();
        if (options.swapImages)
            record.picture = swapMainImages(record.picture);
        if (options.titleCleaning)
            record.title = cleanTitle(record.title, work.catalogueText, env_.brandWords);
        if (record.title.empty()) {
            job.reportFailure(std::string(titleCleanedAway));
            return false;
        }
        const bool biz = job.outputMode() == OutputMode::Biz;
        const std::vector<RowMend> mends =
            options.mend ? mendItem(job, work) : std::vector<RowMend>();
        if (!job.appendRow(work.task, biz ? bizRowText(record) : taobaoRowText(record)))
            return false;
        for (const RowMend& mend : mends)
            job.appendLog(mendLogLine(work.task.itemNumber, mend));
        job.countMends(static_cast<int>(mends.size()));
        return true;
    }

    // "修正可能被拒绝的数据": the record mended, and the files of main pictures it no longer
    // names removed.
    static std::vector<RowMend> mendItem(JobServices& job, ItemWork& work) {
        const OutputMode mode = job.outputMode();
        MendOutcome outcome = mendRecord(work.record, mode);
        const std::string extension = mode == OutputMode::Biz ? ".ali" : ".tbi";
        std::vector<std::filesystem::path> dropped;
        for (const std::string& name : outcome.droppedPictures)
            dropped.push_back(std::filesystem::path(job.imageFolder()) / (name + extension));
        removeImageFiles(dropped);
        std::erase_if(work.imageFiles, [&](const std::filesystem::path& file) {
            return std::ranges::find(dropped, file) != dropped.end();
        });
        return std::move(outcome.mends);
    }

    EngineEnvironment env_;
};

} // namespace

ItemEngineFactory makeItemEngineFactory(std::function<EngineEnvironment()> environment) {
    return [environment = std::move(environment)]() -> WorkerEngineMaker {
        return [runEnvironment = environment()] {
            return std::make_unique<ItemCopyEngine>(runEnvironment);
        };
    };
}

} // namespace caskwell
