/*
 * Finds, downloads and reorders the main images. mainImageAddresses reads the gallery addresses
 * through the page rule, and downloadMainImages names each image, appends its picture entry and
 * stores its file, in order. swapMainImages rewrites a finished picture column by splitting it
 * into entries and trading positions 0 and 2 among the entries that parse as main-image entries.
 */
#include "engine/item/main_images.h"

#include "engine/item/image_file.h"
#include "engine/item/image_name.h"
#include "regex/regex_matcher.h"
#include "text/log_time.h"
#include "text/numbers.h"

#include <algorithm>
#include <optional>

namespace caskwell {

namespace {

constexpr std::string_view entryEnd = "|;";

// A main-image entry: name ":1:" position ":|;".
struct MainEntry {
    std::string_view head; // the name and ":1:"
    std::string_view position;
};

// The name of a main image holds no colon, which tells a main-image entry from a sale-attribute
// entry (name ":2:0:" value "|;") whose value looks alike.
std::optional<MainEntry> readMainEntry(std::string_view entry) {
    // For example, "a:1:3:|;" ends with the tail, leaving the body "a:1:3"; the last colon then
    // splits it into head "a:1:" and position "3".
    constexpr std::string_view tail = ":|;";
    if (!entry.ends_with(tail))
        return std::nullopt;
    const std::string_view body = entry.substr(0, entry.size() - tail.size());
    const std::size_t colon = body.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view head = body.substr(0, colon + 1);
    const std::string_view position = body.substr(colon + 1);
    // The head must end in ":1:" and hold no other colon, so "a:2:0:" or a name with a colon of
    // its own is rejected.
    if (!isDigits(position) || !head.ends_with(":1:") || head.find(':') != head.size() - 3)
        return std::nullopt;
    return MainEntry{head, position};
}

// The entries of a picture column, each with its closing "|;" (a last one may lack it).
std::vector<std::string_view> pictureEntries(std::string_view picture) {
    std::vector<std::string_view> entries;
    std::size_t start = 0;
    while (start < picture.size()) {
        const std::size_t end = picture.find(entryEnd, start);
        // A last entry without "|;" runs to the end of the column; an empty column gives no
        // entries.
        const std::size_t stop =
            end == std::string_view::npos ? picture.size() : end + entryEnd.size();
        entries.push_back(picture.substr(start, stop - start));
        start = stop;
    }
    return entries;
}

} // namespace

std::vector<std::string> mainImageAddresses(const PageRules& rules, const RegexSubject& page) {
    const PageRule& image = rules[RuleId::itemMainImage];
    RegexMatcher matcher;
    const int count = image.execute(matcher, page);
    std::vector<std::string> addresses;
    // Submatches count from 1, and the size check stops at maxMainImages even when the rule
    // matched more images.
    for (int i = 1; i <= count && addresses.size() < maxMainImages; ++i)
        addresses.push_back(matcher.submatch(i, image.group("value")));
    return addresses;
}

Outcome downloadMainImages(JobServices& job, const RunContext& env, ItemWork& work) {
    const std::string itemOfCount =
        std::to_string(work.task.itemNumber) + "/" + std::to_string(work.task.itemCount);
    job.appendLog(logTime() + "  开始下载 第：" + itemOfCount + "  个宝贝   宝贝主图数据！\r\n");
    // Biz output gets ".ali" files; every other mode gets ".tbi".
    const std::string_view extension = job.outputMode() == OutputMode::Biz ? ".ali" : ".tbi";
    const std::vector<std::string> addresses = mainImageAddresses(*env.rules, work.page());
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (!job.proceed())
            return outcomeOf(OutcomeKind::Stopped);
        job.appendLog(logTime() + "  正在下载 第：" + std::to_string(i + 1) +
                      "  张 宝贝主图数据... \r\n");
        const std::string name = imageName(work.record.title, work.task.offerId);
        // The entry is appended before the download, so an image whose download fails still leaves
        // its entry in record.picture when the phase ends.
        work.record.picture += mainPictureEntry(name, static_cast<int>(i));
        if (Outcome stored = storePicture(job.imageFolder(), name, extension, addresses[i],
                                          *env.web, *env.pictureFiles, work.imageFiles);
            !stored)
            return stored;
    }
    job.appendLog(logTime() + "  下载完毕 第：" + itemOfCount + "  个宝贝   宝贝主图数据！\r\n");
    return {};
}

std::string swapMainImages(std::string_view picture) {
    const std::vector<std::string_view> entries = pictureEntries(picture);
    const bool hasThird = std::ranges::any_of(entries, [](std::string_view entry) {
        const std::optional<MainEntry> main = readMainEntry(entry);
        return main && main->position == "2";
    });
    if (!hasThird)
        return std::string(picture);
    std::string swapped;
    for (const std::string_view entry : entries) {
        const std::optional<MainEntry> main = readMainEntry(entry);
        // The head is kept and only the position changes, so the name still points at the same
        // file; for example, "x:1:0:|;" becomes "x:1:2:|;".
        if (main && (main->position == "0" || main->position == "2")) {
            swapped += main->head;
            swapped += main->position == "0" ? "2:|;" : "0:|;";
        } else {
            swapped += entry;
        }
    }
    return swapped;
}

} // namespace caskwell
