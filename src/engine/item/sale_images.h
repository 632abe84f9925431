#pragma once
// The pictures of the sale attributes (one per colour or style value): downloaded into the image
// folder and entered in the item's picture column with the value they show.

#include "engine/engine_environment.h"
#include "engine/item_work.h"
#include "regex/regex_subject.h"
#include "web/downloader.h"

#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

struct SaleImage {
    std::string address;
    std::string valueName;

    bool operator==(const SaleImage&) const = default;
};

// The page's sale-attribute pictures in page order.
std::vector<SaleImage> saleImages(const RegexSubject& page);

// For each picture: a log line, an image name, its entry appended to record.picture and the
// download written to "<name>.tbi" in the image folder (empty when the download failed). Ends
// with a closing log line, also for a page without pictures. A stop ends the phase at once.
void downloadSaleImages(JobServices& job, const EngineEnvironment& env, ItemWork& work);
void downloadSaleImages(JobServices& job, const EngineEnvironment& env, ItemWork& work,
                        const Downloader& download);

} // namespace caskwell
