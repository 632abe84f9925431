#include "engine/description/description_phase.h"

#include "engine/description/description_log.h"
#include "engine/description/description_picture.h"
#include "engine/description/description_text.h"
#include "engine/item/item_page.h"
#include "text/gbk_codec.h"

namespace caskwell {

namespace {

// The description of the document at `address`: the current form, else the older form from a
// second download.
std::string downloadDescription(const std::string& address, const Downloader& fetch) {
    if (address.empty())
        return {};
    std::string description = offerDetailsDescription(bodyText(fetch(address)));
    if (description.empty())
        description = legacyDescription(bodyText(fetch(address)));
    return packageDescription(description);
}

} // namespace

void processDescription(JobServices& job, const EngineEnvironment& env, ItemWork& work) {
    processDescription(job, env, work, webDescriptionDownloads());
}

void processDescription(JobServices& job, const EngineEnvironment& env, ItemWork& work,
                        const DescriptionDownloads& downloads) {
    const ItemTask& task = work.task;
    job.appendLog(basicInformationDoneLine(task));
    job.appendLog(descriptionStartLine(task));
    if (!job.proceed())
        return;
    std::string description =
        downloadDescription(descriptionAddress(work.pageText), downloads.fetch);
    job.appendLog(descriptionDoneLine(task));

    const Settings settings = job.settings();
    std::string wireless;
    if (settings.downloadDescriptionImages) {
        const bool buildWireless =
            settings.buildMobileDescription && job.outputMode() == OutputMode::Taobao;
        PictureLocalizer pictures(job, task, downloads,
                                  itemImageFolder(job.imageFolder(), work.record.title),
                                  buildWireless, std::move(description));
        bool localized = pictures.run(PicturePattern::ImageTag);
        if (localized) {
            wireless = wirelessDescription(pictures.wirelessTags());
            localized = pictures.run(PicturePattern::Background);
        }
        const auto& files = pictures.createdFiles();
        work.imageFiles.insert(work.imageFiles.end(), files.begin(), files.end());
        if (!localized)
            return;
        description = pictures.description();
    }

    description = withoutEmptySources(description);
    if (job.runOptions().addSourceLink)
        description += hiddenSourceLink(itemPageAddress(env.hosts, task.offerId));
    work.record.description = std::move(description);
    work.record.wireless_desc = std::move(wireless);
}

} // namespace caskwell
