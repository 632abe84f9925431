#pragma once
// What the pre-flight check finds in a package: one problem of one item row, by a code that
// names the listing rule the row would break.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

enum class ProblemCode {
    MalformedRow,
    TitleTooLong,
    NoCategory,
    BadPrice,
    PriceOutsideSkuRange,
    StockMismatch,
    DuplicateSku,
    TooManyPictures,
    PictureMissing,
    PictureNotImage,
    PictureCut,
    PictureTooLarge,
    DescriptionTooLong,
    BadPriceLadder,
    BadSkuArray,
    BadFeatureList,
};

// The code as the check prints it ("title-too-long", ...).
std::string_view problemCodeName(ProblemCode code);

struct PackageProblem {
    int row = 0; // 1 for the first item after the header lines
    ProblemCode code = ProblemCode::MalformedRow;
    std::string detail; // what was found, for the user

    bool operator==(const PackageProblem&) const = default;
};

// Appends the problem a rule found, if it found one.
void addProblem(std::vector<PackageProblem>& problems, std::optional<PackageProblem> found);
// Appends every problem a rule found.
void addProblems(std::vector<PackageProblem>& problems, std::vector<PackageProblem> found);

enum class PackageKind { Taobao, Biz };

// A package as the check read it.
struct PackageCheck {
    PackageKind kind = PackageKind::Taobao;
    std::vector<std::string> titles;      // the item rows' titles, row 1 first
    std::vector<PackageProblem> problems; // by row, in the order they were found

    // How many item rows have at least one problem.
    int flaggedRows() const;
};

} // namespace caskwell
