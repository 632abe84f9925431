/*
 * Maps problem codes to the names the check prints, gathers what each rule returns into one shared
 * list, and counts the rows a check flagged. A rule returns either one optional problem or a
 * vector of problems. The two add functions move these onto the end of the list, so problems keep
 * the order in which the rules ran.
 */
#include "check/package_problem.h"

#include <iterator>
#include <set>

namespace caskwell {

std::string_view problemCodeName(ProblemCode code) {
    switch (code) {
    case ProblemCode::MalformedRow:
        return "malformed-row";
    case ProblemCode::TitleTooLong:
        return "title-too-long";
    case ProblemCode::NoCategory:
        return "no-category";
    case ProblemCode::BadPrice:
        return "bad-price";
    case ProblemCode::PriceOutsideSkuRange:
        return "price-outside-sku-range";
    case ProblemCode::StockMismatch:
        return "stock-mismatch";
    case ProblemCode::DuplicateSku:
        return "duplicate-sku";
    case ProblemCode::TooManyPictures:
        return "too-many-pictures";
    case ProblemCode::PictureMissing:
        return "picture-missing";
    case ProblemCode::PictureNotImage:
        return "picture-not-image";
    case ProblemCode::PictureCut:
        return "picture-cut";
    case ProblemCode::PictureTooLarge:
        return "picture-too-large";
    case ProblemCode::DescriptionTooLong:
        return "description-too-long";
    case ProblemCode::BadPriceLadder:
        return "bad-price-ladder";
    case ProblemCode::BadSkuArray:
        return "bad-sku-array";
    case ProblemCode::BadFeatureList:
        return "bad-feature-list";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an int; every
    // listed code returns inside the switch.
    return "unknown";
}

void addProblem(std::vector<PackageProblem>& problems, std::optional<PackageProblem> found) {
    if (found)
        problems.push_back(std::move(*found));
}

void addProblems(std::vector<PackageProblem>& problems, std::vector<PackageProblem> found) {
    problems.insert(problems.end(), std::make_move_iterator(found.begin()),
                    std::make_move_iterator(found.end()));
}

int PackageCheck::flaggedRows() const {
    // Counts distinct rows, not problems: problems on rows 2, 2 and 5 give 2.
    std::set<int> rows;
    for (const PackageProblem& problem : problems)
        rows.insert(problem.row);
    return static_cast<int>(rows.size());
}

} // namespace caskwell
