#include "engine/description/picture_localizer.h"

#include "bytes/image_type.h"
#include "engine/description/description_log.h"
#include "engine/description/description_picture.h"
#include "engine/item/image_file.h"
#include "regex/regex_matcher.h"
#include "regex/regex_subject.h"
#include "text/text_search.h"

#include <system_error>
#include <utility>

namespace caskwell {

namespace {

const PageRule& ruleOf(const PageRules& rules, PicturePattern pattern) {
    return rules[pattern == PicturePattern::ImageTag ? RuleId::descriptionPicture
                                                     : RuleId::descriptionBackgroundPicture];
}

} // namespace

PictureLocalizer::PictureLocalizer(JobServices& job, const ItemTask& task, Web& web,
                                   PictureFileUse& files, std::filesystem::path folder,
                                   bool buildWireless, std::string description)
    : job_(job), task_(task), web_(web), files_(files), folder_(std::move(folder)),
      buildWireless_(buildWireless), description_(std::move(description)) {}

Outcome PictureLocalizer::run(const PageRules& rules, PicturePattern pattern) {
    const PageRule& rule = ruleOf(rules, pattern);
    RegexMatcher matcher;
    const int count = rule.execute(matcher, RegexSubject(description_));
    const int address = rule.group("value");
    if (count > 0) {
        // A folder that cannot be made shows up as pictures that were not written.
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
    }
    // The matches stay those of the description before any of them was replaced.
    for (int i = 1; i <= count; ++i) {
        if (!job_.proceed())
            return outcomeOf(OutcomeKind::Stopped);
        job_.appendLog(pictureDownloadLine(task_, i, count));
        if (Outcome localized = localize(pattern, matcher.submatch(i, address), i, count);
            !localized)
            return localized;
    }
    return {};
}

Outcome PictureLocalizer::localize(PicturePattern pattern, const std::string& matched, int index,
                                   int count) {
    const bool imageTag = pattern == PicturePattern::ImageTag;
    const std::string address = pictureDownloadAddress(matched);
    std::string name;
    std::string bytes;
    {
        // The first try has a second one behind it: only the second one's failure counts. What
        // a failed try brought (such as the first half of a cut picture) is no picture.
        Download firstTry =
            download(imageTag ? FirstDownload::Picture : FirstDownload::PictureAgain, address,
                     matched, name);
        if (firstTry.ok())
            bytes = std::move(firstTry.body);
    }
    if (imageTag)
        imageTagBytes_ += bytes.size();

    const auto failed = [](std::string_view data) {
        return isFailedPicture(data) || !isPictureData(data);
    };
    if (failed(bytes)) {
        job_.appendLog(pictureRetryLine(task_, index, count));
        Download retry = download(FirstDownload::PictureAgain, address, matched, name);
        if (!retry.ok())
            return std::move(retry.outcome);
        bytes = std::move(retry.body);
    }
    // What is not a picture never becomes a file: it is dropped like a picture that failed.
    if (failed(bytes)) {
        description_ = replaceAllIgnoreCase(description_, matched, "");
        if (!imageTag)
            job_.appendLog(pictureDroppedLine(task_, index, count));
        // A dropped picture has no file, so the mobile description gets no tag for it.
        return {};
    }

    const std::filesystem::path file = folder_ / name;
    description_ = replaceAllIgnoreCase(description_, matched, localReference(file));
    if (Outcome written = writeImageFile(folder_.string(), name, "", bytes, files_, usedFiles_);
        !written)
        return written;

    if (imageTag && buildWireless_ && bytes.size() > wirelessPictureMinBytes &&
        imageTagBytes_ < wirelessItemMaxBytes)
        wirelessTags_ += "<img>" + file.generic_string() + "</img>";
    return {};
}

Download PictureLocalizer::download(FirstDownload first, const std::string& address,
                                    const std::string& matched, std::string& name) const {
    Download picture =
        first == FirstDownload::Picture ? web_.picture(address) : web_.pictureAgain(address);
    name = descImageName(matched, picture.body);
    if (name.size() > descImageNameLength) {
        Download timed = web_.timedPicture(address);
        name = descImageName(matched, timed.body);
        if (picture.ok())
            picture.outcome = std::move(timed.outcome);
        picture.body = std::move(timed.body);
    }
    return picture;
}

} // namespace caskwell
