/*
 * Runs an item's description phase. It logs the end of the basic-information phase and the start
 * of the description, checks that the job may go on, and downloads the description document from
 * the address the page rules find. When description pictures are wanted, it localizes the
 * image-tag pictures and then the background pictures. The text is then stripped of empty sources,
 * optionally given the hidden source link, and stored in the work record with the mobile
 * description.
 */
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
Download downloadDescription(const PageRules& rules, const std::string& address, Web& web) {
    // With no address nothing is downloaded, and the description stays empty.
    if (address.empty())
        return {};
    Download document = web.page(address);
    if (!document.ok())
        return document;
    std::string description = offerDetailsDescription(rules, bodyText(document.body));
    // When the current form gives nothing, the same address is fetched again and read for the
    // older form. A document of neither form gives an empty description, which is still packaged.
    if (description.empty()) {
        document = web.page(address);
        if (!document.ok())
            return document;
        description = legacyDescription(rules, bodyText(document.body));
    }
    return {packageDescription(description), {}};
}

} // namespace

Outcome processDescription(JobServices& job, const RunContext& env, ItemWork& work) {
    const ItemTask& task = work.task;
    job.appendLog(basicInformationDoneLine(task));
    job.appendLog(descriptionStartLine(task));
    if (!job.proceed())
        return outcomeOf(OutcomeKind::Stopped);
    Download document =
        downloadDescription(*env.rules, descriptionAddress(*env.rules, work.pageText), *env.web);
    if (!document.ok())
        return std::move(document.outcome);
    std::string description = std::move(document.body);
    job.appendLog(descriptionDoneLine(task));

    const Settings settings = job.settings();
    std::string wireless;
    if (settings.downloadDescriptionImages) {
        const bool buildWireless =
            settings.buildMobileDescription && job.outputMode() == OutputMode::Taobao;
        PictureLocalizer pictures(job, task, *env.web, *env.pictureFiles,
                                  itemImageFolder(job.imageFolder(), work.record.title),
                                  buildWireless, std::move(description));
        // Background pictures are handled only after the image-tag run succeeded. The mobile
        // description is built from the image-tag tags alone, before the background run changes
        // anything.
        Outcome localized = pictures.run(*env.rules, PicturePattern::ImageTag);
        if (localized) {
            wireless = wirelessDescription(pictures.wirelessTags());
            localized = pictures.run(*env.rules, PicturePattern::Background);
        }
        // Written files are added to the work even when a run failed, so every file the localizer
        // claimed stays recorded.
        const auto& files = pictures.usedFiles();
        work.imageFiles.insert(work.imageFiles.end(), files.begin(), files.end());
        if (!localized)
            return localized;
        description = pictures.description();
    }

    // This also runs when pictures were not downloaded.
    description = withoutEmptySources(description);
    if (env.options.addSourceLink)
        description += hiddenSourceLink(itemPageAddress(env.hosts, task.offerId));
    work.record.description = std::move(description);
    work.record.wireless_desc = std::move(wireless);
    return {};
}

} // namespace caskwell
