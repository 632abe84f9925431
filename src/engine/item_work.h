#pragma once
// The working values of one item while the engine copies it. A fresh ItemWork is made for every
// item, so nothing of one item reaches the row of the next.

#include "job/item_engine.h"
#include "package/item_record.h"

#include <filesystem>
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
    // The image files this item created, removed again when the item is not written.
    std::vector<std::filesystem::path> imageFiles;
};

} // namespace caskwell
