#pragma once
// The pictures of the sale attributes (one per colour or style value): downloaded into the image
// folder and entered in the item's picture column with the value they show.

#include "engine/item_work.h"
#include "engine/run_context.h"
#include "regex/regex_subject.h"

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
std::vector<SaleImage> saleImages(const PageRules& rules, const RegexSubject& page);

// For each picture: a log line, an image name, its entry appended to record.picture and the
// download written to "<name>.tbi" in the image folder. Ends with a closing log line, also for a
// page without pictures. A stop ends the phase at once, and so does a picture that did not
// become its file.
Outcome downloadSaleImages(JobServices& job, const RunContext& env, ItemWork& work);

} // namespace caskwell
