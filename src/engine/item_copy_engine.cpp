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
#include "result/outcome_words.h"
#include "text/log_time.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace caskwell {

namespace {

using Phase = Outcome (*)(JobServices&, const RunContext&, ItemWork&);

// The Taobao Assistant phases between the title and the description, in the order the later
// ones rely on: the category search needs the category id, the mapping the catalogue, the
// SKU list and the sale-attribute pictures.
constexpr std::array<Phase, 9> taobaoPhases{
    readStockAndCategory, searchCategory,     readCertificate, readSkuAndPrice, downloadSaleImages,
    readAttributeList,    readFoodParameters, loadCatalogue,   mapAttributes,
};

class ItemCopyEngine : public ItemEngine {
public:
    explicit ItemCopyEngine(RunContext run) : run_(std::move(run)) {}

    void copyItem(JobServices& job, const ItemTask& task) override {
        ItemWork work;
        work.task = task;
        Outcome outcome = copyPhases(job, work);
        if (outcome)
            outcome = finishItem(job, work);
        if (!outcome)
            abandonItem(job, work, outcome);
    }

private:
    // The phases in order, up to the first outcome that ends the item; a stop between two
    // phases ends it too.
    Outcome copyPhases(JobServices& job, ItemWork& work) {
        const auto run = [&](Phase phase) {
            Outcome outcome = phase(job, run_, work);
            if (outcome && !job.proceed())
                outcome = outcomeOf(OutcomeKind::Stopped);
            return outcome;
        };
        for (const Phase phase : {fetchItemPage, readTitle})
            if (Outcome outcome = run(phase); !outcome)
                return outcome;
        if (job.outputMode() == OutputMode::Taobao) {
            for (const Phase phase : taobaoPhases)
                if (Outcome outcome = run(phase); !outcome)
                    return outcome;
        } else if (Outcome outcome = run(runBusinessAssistantPath); !outcome) {
            return outcome;
        }
        for (const Phase phase : {processDescription, downloadMainImages})
            if (Outcome outcome = run(phase); !outcome)
                return outcome;
        return {};
    }

    // An item that ended before its row is left out of the package whole: the files it made
    // would only be stray files, unless another item of the run uses them too. Unless the job was
    // stopped, the log says which item and why, so it can be copied again from the list.
    void abandonItem(JobServices& job, const ItemWork& work, const Outcome& outcome) {
        run_.pictureFiles->release(work.imageFiles);
        if (outcome.kind == OutcomeKind::Stopped)
            return;
        job.appendLog(logTime() + " 宝贝未写入数据包：" +
                      itemPageAddress(run_.hosts, work.task.offerId) + "：" +
                      outcomeWords(outcome) + "\r\n");
        job.reportFailure(outcome);
    }

    // The end of an item: the image swap, title cleaning, and the row for an item with a title.
    Outcome finishItem(JobServices& job, ItemWork& work) {
        ItemRecord& record = work.record;
        const RunOptions& options = run_.options;
        if (options.swapImages)
            record.picture = swapMainImages(record.picture);
        if (options.titleCleaning)
            record.title = cleanTitle(record.title, work.catalogueText, run_.brandWords);
        if (record.title.empty())
            return outcomeOf(OutcomeKind::TitleCleanedAway);
        const bool biz = job.outputMode() == OutputMode::Biz;
        const std::vector<RowMend> mends =
            options.mend ? mendItem(job, work) : std::vector<RowMend>();
        if (!job.appendRow(work.task, biz ? bizRowText(record) : taobaoRowText(record)))
            return outcomeOf(OutcomeKind::Stopped);
        for (const RowMend& mend : mends)
            job.appendLog(mendLogLine(work.task.itemNumber, mend));
        job.countMends(static_cast<int>(mends.size()));
        return {};
    }

    // "修正可能被拒绝的数据": the record mended, and the files of main pictures it no longer
    // names removed.
    std::vector<RowMend> mendItem(JobServices& job, ItemWork& work) {
        const OutputMode mode = job.outputMode();
        MendOutcome outcome = mendRecord(work.record, mode);
        const std::string extension = mode == OutputMode::Biz ? ".ali" : ".tbi";
        std::vector<std::filesystem::path> dropped;
        for (const std::string& name : outcome.droppedPictures)
            dropped.push_back(std::filesystem::path(job.imageFolder()) / (name + extension));
        run_.pictureFiles->release(dropped);
        std::erase_if(work.imageFiles, [&](const std::filesystem::path& file) {
            return std::ranges::find(dropped, file) != dropped.end();
        });
        return std::move(outcome.mends);
    }

    RunContext run_;
};

} // namespace

ItemEngineFactory makeItemEngineFactory(std::function<RunContext()> context) {
    return [context = std::move(context)](const RunOptions& options) -> WorkerEngineMaker {
        RunContext run = context();
        run.options = options;
        return [run = std::move(run)] { return std::make_unique<ItemCopyEngine>(run); };
    };
}

} // namespace caskwell
