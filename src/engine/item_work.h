#pragma once
// The working values of one item while the engine copies it. A fresh ItemWork is made for every
// item, so nothing of one item reaches the row of the next.

#include "job/item_engine.h"
#include "package/item_record.h"
#include "regex/regex_subject.h"
#include "result/outcome.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace caskwell {

struct ItemWork {
    ItemTask task;             // worker number, item number and count, offer id
    std::string pageText;      // the item page as text
    std::string categoryId;    // the wholesale marketplace's category id
    std::string attrText;      // entries of name ":" value ";"
    std::string skuText;       // the raw SKU list, mapped to ids before it becomes skuProps
    std::string catalogueText; // the target category's property catalogue
    ItemRecord record;         // the fields that end in the package row
    // The image files this item wrote, each claimed in the run's PictureFileUse; given up when
    // the item is not written.
    std::vector<std::filesystem::path> imageFiles;

    // pageText as the patterns run over it, checked once for all of them. Asked for only once
    // the page is read: pageText does not change after that.
    const RegexSubject& page() {
        if (!page_)
            page_.emplace(pageText);
        return *page_;
    }

private:
    std::optional<RegexSubject> page_;
};

} // namespace caskwell
