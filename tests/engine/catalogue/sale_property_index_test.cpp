/*
 * Checks that SalePropertyIndex, built once from a catalogue text, gives the same form as
 * salePropertyForm, which searches the raw catalogue on every call. The catalogue mixes repeated
 * names with different flags, an escaped quote, an empty name, a property that is not a sale
 * property and a cut-off last object. The test compares both lookups for every name and colour
 * flag, so the index has to copy the search exactly on awkward input too.
 */
#include "engine/catalogue/catalogue_patterns.h"
#include "engine/catalogue/sale_property_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

// Builds one catalogue entry as JSON text with a trailing comma, so entries can be joined
// directly; only the colour, input, must and name fields change.
std::string saleProperty(bool colour, bool input, bool must, std::string_view name) {
    const auto flag = [](bool on) { return on ? std::string("true") : std::string("false"); };
    return R"({"is_color_prop":)" + flag(colour) + R"(,"is_enum_prop":true,"is_input_prop":)" +
           flag(input) +
           R"(,"is_item_prop":false,"is_key_prop":false,"is_sale_prop":true,"multi":true,"must":)" +
           flag(must) + R"(,"name":")" + std::string(name) + R"(","parent_pid":0},)";
}

// The index answers exactly as the search over the catalogue does, for every name and form.
TEST(SalePropertyIndex, AnswersAsTheCatalogueSearch) {
    // The array is never closed and ends partway through an object, so both lookups must cope with
    // unfinished text in the same way.
    const std::string catalogue =
        "[" + saleProperty(false, false, true, "尺码") + saleProperty(false, true, true, "尺码") +
        saleProperty(true, true, false, "颜色分类") + saleProperty(true, false, true, "颜色分类") +
        saleProperty(false, false, false, "颜色分类") +
        saleProperty(false, true, false, "尺码分类") + saleProperty(true, false, false, R"(a\"b)") +
        saleProperty(false, true, false, "") +
        R"({"is_color_prop":false,"is_enum_prop":true,"is_input_prop":true,"is_item_prop":true,)"
        R"("is_key_prop":false,"is_sale_prop":false,"multi":false,"must":false,"name":"材质"},)"
        R"({"is_color_prop":true,"is_enum_prop":true)";
    const SalePropertyIndex index(catalogue);
    // The names include prefixes of real names (尺), part of an escaped name (a\) and the empty
    // name, to check that a partial match never counts as a hit.
    const std::vector<std::string> names = {"尺码",    "尺",    "尺码分类", "颜色分类", "材质",
                                            R"(a\"b)", R"(a\)", "a",        "",         "鞋码"};
    for (const std::string& name : names) {
        for (const bool colour : {false, true}) {
            SCOPED_TRACE(name + (colour ? " colour" : ""));
            EXPECT_EQ(index.form(name, colour), salePropertyForm(catalogue, name, colour));
        }
    }
    // Two fixed values pin actual results, so the comparison cannot pass just because both lookups
    // fail in the same way.
    EXPECT_EQ(index.form("尺码", false), 2);
    EXPECT_EQ(index.form("颜色分类", true), 0);
}

} // namespace
} // namespace caskwell
