#include "engine/description/picture_localizer.h"

#include "bytes/image_type.h"
#include "engine/description/description_log.h"
#include "engine/description/description_picture.h"
#include "engine/item/image_file.h"
#include "regex/regex_matcher.h"
#include "text/text_search.h"
#include "web/download_failures.h"
#include "web/fallback_fetch.h"
#include "web/timed_download.h"

#include <system_error>
#include <utility>

namespace caskwell {

namespace {

std::string_view patternText(PicturePattern pattern) {
    return pattern == PicturePattern::ImageTag ? "<IMG .[^>]*?\"(http.*?)\".*?>"
                                               : "background=\"\"(http.*?)\"\"";
}

} // namespace

DescriptionDownloads webDescriptionDownloads() {
    return {plainFetch, imageRefetch, timedDownload};
}

PictureLocalizer::PictureLocalizer(JobServices& job, const ItemTask& task,
                                   const DescriptionDownloads& downloads,
                                   std::filesystem::path folder, bool buildWireless,
                                   std::string description)
    : job_(job), task_(task), downloads_(downloads), folder_(std::move(folder)),
      buildWireless_(buildWireless), description_(std::move(description)) {}

bool PictureLocalizer::run(PicturePattern pattern) {
    RegexMatcher matcher;
    matcher.compile(patternText(pattern));
    const int count = matcher.execute(description_);
    if (count > 0) {
        // A folder that cannot be made shows up as pictures that were not written.
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
    }
    // The matches stay those of the description before any of them was replaced.
    for (int i = 1; i <= count; ++i) {
        if (!job_.proceed())
            return false;
        job_.appendLog(pictureDownloadLine(task_, i, count));
        localize(pattern, matcher.submatch(i, 1), i, count);
    }
    return true;
}

void PictureLocalizer::localize(PicturePattern pattern, const std::string& matched, int index,
                                int count) {
    const bool imageTag = pattern == PicturePattern::ImageTag;
    const std::string address = pictureDownloadAddress(matched);
    std::string name;
    std::string bytes;
    {
        // The first try has a second one behind it: only the second one's failure counts. What
        // a failed try brought (such as the first half of a cut picture) is no picture.
        const DownloadFailureRecord firstTry;
        bytes =
            download(imageTag ? downloads_.fetch : downloads_.imageRefetch, address, matched, name);
        if (firstTry.failure())
            bytes.clear();
    }
    if (imageTag)
        imageTagBytes_ += bytes.size();

    const auto failed = [](std::string_view data) {
        return isFailedPicture(data) || !isPictureData(data);
    };
    if (failed(bytes)) {
        job_.appendLog(pictureRetryLine(task_, index, count));
        bytes = download(downloads_.imageRefetch, address, matched, name);
    }
    // What is not a picture never becomes a file: it is dropped like a picture that failed.
    if (failed(bytes)) {
        description_ = replaceAllIgnoreCase(description_, matched, "");
        if (!imageTag)
            job_.appendLog(pictureDroppedLine(task_, index, count));
        // A dropped picture has no file, so the mobile description gets no tag for it.
        return;
    }

    const std::filesystem::path file = folder_ / name;
    description_ = replaceAllIgnoreCase(description_, matched, localReference(file));
    writeImageFile(folder_.string(), name, "", bytes, createdFiles_);

    if (imageTag && buildWireless_ && bytes.size() > wirelessPictureMinBytes &&
        imageTagBytes_ < wirelessItemMaxBytes)
        wirelessTags_ += "<img>" + file.generic_string() + "</img>";
}

std::string PictureLocalizer::download(const Downloader& first, const std::string& address,
                                       const std::string& matched, std::string& name) const {
    std::string bytes = first(address);
    name = descImageName(matched, bytes);
    if (name.size() > descImageNameLength) {
        bytes = downloads_.timedDownload(address);
        name = descImageName(matched, bytes);
    }
    return bytes;
}

} // namespace caskwell
