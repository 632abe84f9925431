#pragma once
// Downloading the pictures of a description into the item's image folder and pointing the
// description at the stored files.

#include "job/item_engine.h"
#include "web/downloader.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace caskwell {

// The downloads the description phase makes, each given the address only.
struct DescriptionDownloads {
    Downloader fetch;         // the document, and the first try at an image-tag picture
    Downloader imageRefetch;  // the first try at a background picture; the retry of a failed one
    Downloader timedDownload; // another try when the bytes are not recognised as a picture
};

// The web client's downloads.
DescriptionDownloads webDescriptionDownloads();

// Where a description refers to its pictures: image tags, and background attributes (matched
// with the description's quotes already doubled).
enum class PicturePattern { ImageTag, Background };

// The mobile description takes an image-tag picture larger than this...
inline constexpr std::size_t wirelessPictureMinBytes = 7168;
// ...while the item's image-tag pictures so far stay below this.
inline constexpr std::size_t wirelessItemMaxBytes = 2621440;

class PictureLocalizer {
public:
    // `buildWireless`: collect the mobile description's picture tags.
    PictureLocalizer(JobServices& job, const ItemTask& task, const DescriptionDownloads& downloads,
                     std::filesystem::path folder, bool buildWireless, std::string description);

    // Downloads every picture the pattern finds in the description as it is now and refers to
    // the stored file instead; a picture that fails twice is removed from the description.
    // false when the job was stopped.
    bool run(PicturePattern pattern);

    const std::string& description() const { return description_; }
    // "<img>" + full path + "</img>" of every picture for the mobile description.
    const std::string& wirelessTags() const { return wirelessTags_; }
    // The picture files this localizer created.
    const std::vector<std::filesystem::path>& createdFiles() const { return createdFiles_; }

private:
    void localize(PicturePattern pattern, const std::string& matched, int index, int count);
    // Downloads with `first`, then once more with the timed download when the bytes are not
    // recognised as a picture; `name` becomes the picture's file name.
    std::string download(const Downloader& first, const std::string& address,
                         const std::string& matched, std::string& name) const;

    JobServices& job_;
    const ItemTask& task_;
    const DescriptionDownloads& downloads_;
    std::filesystem::path folder_;
    bool buildWireless_;
    std::string description_;
    std::string wirelessTags_;
    std::size_t imageTagBytes_ = 0;
    std::vector<std::filesystem::path> createdFiles_;
};

} // namespace caskwell
