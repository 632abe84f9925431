/*
 * Checks the page-range helpers: whether a page count calls for a range at all, which error text a
 * chosen range gets, and how box text becomes a whole number.
 */
#include "collect/collect_texts.h"
#include "collect/page_range.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(PageRange, AsksOnlyAboveThirtyFivePages) {
    EXPECT_FALSE(needsPageRange(35));
    EXPECT_TRUE(needsPageRange(36));
}

TEST(PageRange, ChecksTheBoxesAsTheWindowDoes) {
    struct Case {
        int pageCount;
        PageRange range;
        std::string_view error;
    };
    const std::string_view bounds = collecttext::rangeOutOfBounds;
    const std::string_view wide = collecttext::rangeTooWide;
    // Bounds are checked before width, so 10 to 0 or INT_MIN to INT_MAX reports bounds. A reversed
    // range inside the bounds counts as too wide.
    const std::vector<Case> cases{
        {50, {10, 45}, ""}, // 36 pages is the most one range may cover
        {50, {10, 46}, wide},
        {50, {20, 10}, wide},
        {50, {1, 1}, ""},
        {50, {49, 50}, ""},
        {50, {50, 50}, bounds}, // the first page may not be the last one
        {50, {0, 10}, bounds},
        {50, {10, 0}, bounds},
        {50, {10, 51}, bounds},
        {50, {-3, 5}, bounds},
        {50, {INT_MIN, INT_MAX}, bounds},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageRangeError(c.pageCount, c.range), c.error)
            << c.range.first << "-" << c.range.last;
}

TEST(PageRange, ReadsBoxesAndPageCountsAsIntegers) {
    // Reading skips leading spaces and stops at the first non-digit. It gives 0 when no digits
    // come and clamps to the int range.
    const std::vector<std::pair<std::string, int>> cases{
        {"12", 12},
        {" 7", 7},
        {"3.9", 3},
        {"", 0},
        {"abc", 0},
        {"5页", 5},
        {"-2", -2},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(readPageNumber(text), number) << text;
}

} // namespace
} // namespace caskwell
