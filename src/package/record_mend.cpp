/*
 * Runs the shared mend rules on a record. The fields of the record's package kind are copied out
 * with doubled quotes undone and then mended. Only the fields the rules changed are written back,
 * with their quotes doubled again.
 */
#include "package/record_mend.h"

#include "text/text_search.h"

#include <array>

namespace caskwell {

namespace {

// The record fields the rules work on. The quoted ones hold their quotes doubled, the bare ones
// hold none.
struct RecordField {
    std::string ListingFields::*field;
    std::string& (*in)(ItemRecord&);
    bool quoted;
    bool taobao; // the package kinds whose row has the field
    bool biz;
};

// Each entry pairs the rules' field with an accessor into the record. price, num and skuProps go
// only to the GBK package, skuArray only to the UTF-16 one.
constexpr std::array<RecordField, 6> recordFields{{
    {&ListingFields::title, [](ItemRecord& r) -> std::string& { return r.title; }, true, true,
     true},
    {&ListingFields::price, [](ItemRecord& r) -> std::string& { return r.price; }, false, true,
     false},
    {&ListingFields::num, [](ItemRecord& r) -> std::string& { return r.num; }, false, true, false},
    {&ListingFields::skuProps, [](ItemRecord& r) -> std::string& { return r.skuProps; }, true, true,
     false},
    {&ListingFields::skuArray, [](ItemRecord& r) -> std::string& { return r.biz.skuArray; }, true,
     false, true},
    {&ListingFields::picture, [](ItemRecord& r) -> std::string& { return r.picture; }, true, true,
     true},
}};

} // namespace

MendOutcome mendRecord(ItemRecord& record, OutputMode mode) {
    const bool biz = mode == OutputMode::Biz;
    ListingFields fields;
    fields.kind = biz ? PackageKind::Biz : PackageKind::Taobao;
    for (const RecordField& f : recordFields)
        if (biz ? f.biz : f.taobao)
            fields.*f.field = f.quoted ? replaceAll(f.in(record), "\"\"", "\"") : f.in(record);
    // Unchanged fields keep their exact bytes: a title holding a lone quote is never doubled
    // because it passed through here.
    const ListingFields read = fields;
    MendOutcome outcome = mendListingFields(fields);
    // A mended title say "hi" goes back into the record as say ""hi"".
    for (const RecordField& f : recordFields)
        if (fields.*f.field != read.*f.field)
            f.in(record) = f.quoted ? replaceAll(fields.*f.field, "\"", "\"\"") : fields.*f.field;
    return outcome;
}

} // namespace caskwell
