#pragma once
// Attribute mapping: the item's attributes, its SKU values and its sale-attribute pictures
// turned into the target category's property and value ids, with the values the catalogue does
// not know entered as the seller's own properties and values.

#include "result/outcome.h"
#include "rules/page_rules.h"

#include <random>
#include <string>

namespace caskwell {

class JobServices;
struct RunContext;
struct ItemWork;

// The user's choices the mapping follows.
struct AttributeMappingChoices {
    std::string attributeMap{};       // lines 1688 name "==" Taobao name, each ended by "\r\n"
    bool saleValueConversion = false; // unknown sale values take an unused standard value
    bool brandOther = false;          // the brand becomes "other/其他"
};

// Maps work.attrText and work.skuText against work.catalogueText and fills cateProps, skuProps,
// inputPids, inputValues, propAlias, input_custom_cpv, the location fields and the cleared
// valid_thru and features of work.record; the sale-attribute entries of record.picture get
// their ids. catalogueText keeps the changes made to it for matching (the brand value "other",
// "鞋码" read as "尺码"). `generator` draws the custom ids.
void mapAttributes(const PageRules& rules, ItemWork& work, const AttributeMappingChoices& choices,
                   std::mt19937& generator);

// The engine phase: mapAttributes with the job's settings and run options.
Outcome mapAttributes(JobServices& job, const RunContext& env, ItemWork& work);

} // namespace caskwell
