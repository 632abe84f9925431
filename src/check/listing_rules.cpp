/*
 * Turns single fields of an item row into problem reports: a title measured in GBK bytes, a
 * category that must be a nonzero number, and a picture column whose main-image count and named
 * files are checked. Each check returns nothing, or an empty list, when the field passes.
 */
#include "check/listing_rules.h"

#include "check/picture_files.h"
#include "text/gbk_codec.h"

#include <charconv>

namespace caskwell {

std::optional<double> wholeNumber(std::string_view field) {
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    if (field.empty())
        return std::nullopt;
    double value = 0;
    // Fixed format only, and every character must be used: "12", "-3" and "12.5" parse, while
    // "1e3", "+5" or text after the number give nullopt.
    const auto [end, error] =
        std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

std::optional<PackageProblem> titleProblem(int row, std::string_view title) {
    const std::size_t bytes = gbkLength(title);
    if (bytes <= maxTitleBytes)
        return std::nullopt;
    return PackageProblem{row, ProblemCode::TitleTooLong,
                          "标题 " + std::to_string(bytes) + " 字节，超过 60 字节（30 个汉字）"};
}

std::optional<PackageProblem> categoryProblem(int row, std::string_view category) {
    const std::optional<double> id = wholeNumber(category);
    // A category passes only as a number other than zero. An empty field is reported as having no
    // category, and any other failing text is reported with its value.
    if (id && *id != 0)
        return std::nullopt;
    return PackageProblem{row, ProblemCode::NoCategory,
                          category.empty() ? std::string("没有类目")
                                           : "类目不正确：" + std::string(category)};
}

std::vector<PackageProblem> pictureProblems(int row, std::string_view pictureColumn,
                                            std::string_view description,
                                            const std::filesystem::path& imageFolder,
                                            std::string_view extension) {
    std::vector<PackageProblem> problems;
    const PictureEntries entries = pictureEntries(pictureColumn);
    if (entries.mainImages.size() > maxMainPictures)
        problems.push_back(
            {row, ProblemCode::TooManyPictures,
             "主图 " + std::to_string(entries.mainImages.size()) + " 张，最多 5 张"});
    // Each picture file the row names is checked on its own, and its problems are added after the
    // count problem.
    for (const std::filesystem::path& file :
         rowPictureFiles(pictureColumn, description, imageFolder, extension))
        addProblems(problems, pictureFileProblems(row, file));
    return problems;
}

} // namespace caskwell
