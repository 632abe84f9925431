#pragma once
// How the refusals of the listing program that have one certain remedy are mended: one rule per
// problem code, run in the order of the table in mend_rules.cpp. A refusal without a rule there
// (no category, a bad price, a missing picture, a description too long, ...) is only reported.

#include "check/package_problem.h"

#include <string>
#include <vector>

namespace caskwell {

// The fields of one item row that the rules read and change, as the package's reader sees them
// (a quoted field's doubled quotes stand for one). A field the package kind does not have stays
// empty, and no rule touches it.
struct ListingFields {
    PackageKind kind = PackageKind::Taobao;
    std::string title;    // title / subject
    std::string price;    // Taobao: price
    std::string num;      // Taobao: num
    std::string skuProps; // Taobao: skuProps
    std::string skuArray; // Business Assistant: skuArray
    std::string picture;  // picture / imageList
};

// One change a rule made, for the log: "数量 320 → 260".
struct RowMend {
    ProblemCode code = ProblemCode::MalformedRow;
    std::string change;
};

struct MendOutcome {
    std::vector<RowMend> mends;               // in the order the rules ran
    std::vector<std::string> droppedPictures; // image names no longer in the picture column
};

// Whether a rule mends problems of `code`.
bool isMendable(ProblemCode code);

// Runs every rule over `fields`; the fields a rule changed hold their new values.
MendOutcome mendListingFields(ListingFields& fields);

// What a mend of item `itemNumber` changed: "修正：第 N 个宝贝 数量 320 → 260".
std::string mendText(int itemNumber, const RowMend& mend);
// The same as an operation-log line, starting with the log time and ending in "\r\n".
std::string mendLogLine(int itemNumber, const RowMend& mend);

} // namespace caskwell
