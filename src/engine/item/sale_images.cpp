/*
 * Reads the sale-attribute pictures through the page rule and handles each in turn: it checks for
 * a stop, names the image, appends its entry to record.picture and stores the file. The item's
 * progress line is logged only after all pictures are done.
 */
#include "engine/item/sale_images.h"

#include "engine/item/image_file.h"
#include "engine/item/image_name.h"
#include "regex/regex_matcher.h"
#include "text/log_time.h"

namespace caskwell {

std::vector<SaleImage> saleImages(const PageRules& rules, const RegexSubject& page) {
    const PageRule& image = rules[RuleId::itemSaleImage];
    RegexMatcher matcher;
    const int count = image.execute(matcher, page);
    std::vector<SaleImage> images;
    for (int i = 1; i <= count; ++i)
        images.push_back({matcher.submatch(i, image.group("address")),
                          matcher.submatch(i, image.group("name"))});
    return images;
}

Outcome downloadSaleImages(JobServices& job, const RunContext& env, ItemWork& work) {
    const std::string worker = " 线程：" + std::to_string(work.task.workerNumber);
    const std::vector<SaleImage> images = saleImages(*env.rules, work.page());
    const std::string total = std::to_string(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (!job.proceed())
            return outcomeOf(OutcomeKind::Stopped);
        job.appendLog(logTime() + worker + "  正在下载 第：" + std::to_string(i + 1) + "/" + total +
                      "  张 销售属性图片数据... \r\n");
        // A name is drawn for each picture, so every call gets a new stamp, even within one
        // millisecond.
        const std::string name = imageName(work.record.title, work.task.offerId);
        work.record.picture += salePictureEntry(name, images[i].valueName);
        // Sale pictures always use ".tbi" whatever the output mode, and the first failed store
        // returns at once, leaving the later pictures undownloaded.
        if (Outcome stored = storePicture(job.imageFolder(), name, ".tbi", images[i].address,
                                          *env.web, *env.pictureFiles, work.imageFiles);
            !stored)
            return stored;
    }
    job.appendLog(logTime() + worker + "  下载完毕 第：" + std::to_string(work.task.itemNumber) +
                  "/" + std::to_string(work.task.itemCount) + "  个宝贝   销售属性图片数据！\r\n");
    return {};
}

} // namespace caskwell
