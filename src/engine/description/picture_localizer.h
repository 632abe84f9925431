#pragma once
// Downloading the pictures of a description into the item's image folder and pointing the
// description at the stored files.

#include "engine/item/picture_file_use.h"
#include "job/item_engine.h"
#include "result/outcome.h"
#include "rules/page_rules.h"
#include "web/web.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace caskwell {

// Where a description refers to its pictures: image tags, and background attributes (matched
// with the description's quotes already doubled).
enum class PicturePattern { ImageTag, Background };

// The mobile description takes an image-tag picture larger than this...
inline constexpr std::size_t wirelessPictureMinBytes = 7168;
// ...while the item's image-tag pictures so far stay below this.
inline constexpr std::size_t wirelessItemMaxBytes = 2621440;

// A picture's downloads: the first try with the web's picture download (an image tag) or its
// picture second try (a background); the retry of a picture that did not come with the second
// try; each followed by the web's timed picture download when the bytes are not recognised as a
// picture. Every one of them is bounded by the picture size limit. Only the retry's failure ends
// the item.
class PictureLocalizer {
public:
    // `buildWireless`: collect the mobile description's picture tags.
    // `files`: the run's count of the picture files its items use.
    PictureLocalizer(JobServices& job, const ItemTask& task, Web& web, PictureFileUse& files,
                     std::filesystem::path folder, bool buildWireless, std::string description);

    // Downloads every picture the pattern finds in the description as it is now and refers to
    // the stored file instead; a picture that fails twice is removed from the description.
    // Stopped when the job was stopped; the outcome of a retry that failed for good or of a file
    // not written ends the run.
    Outcome run(const PageRules& rules, PicturePattern pattern);

    const std::string& description() const { return description_; }
    // "<img>" + full path + "</img>" of every picture for the mobile description.
    const std::string& wirelessTags() const { return wirelessTags_; }
    // The picture files this localizer wrote, each claimed in the run's count.
    const std::vector<std::filesystem::path>& usedFiles() const { return usedFiles_; }

private:
    enum class FirstDownload { Picture, PictureAgain };

    Outcome localize(PicturePattern pattern, const std::string& matched, int index, int count);
    // Downloads with `first`, then once more with the timed download when the bytes are not
    // recognised as a picture; `name` becomes the picture's file name. The outcome is the
    // first failure of the two.
    Download download(FirstDownload first, const std::string& address, const std::string& matched,
                      std::string& name) const;

    JobServices& job_;
    const ItemTask& task_;
    Web& web_;
    PictureFileUse& files_;
    std::filesystem::path folder_;
    bool buildWireless_;
    std::string description_;
    std::string wirelessTags_;
    std::size_t imageTagBytes_ = 0;
    std::vector<std::filesystem::path> usedFiles_;
};

} // namespace caskwell
