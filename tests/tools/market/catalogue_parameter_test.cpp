/*
 * Checks that a catalogue request parameter made from a file name at one time decodes back to that
 * name anywhere in the same week. It also checks that parameters which are not whole hex bytes are
 * refused.
 */
#include "engine/catalogue/catalogue_key.h"
#include "market/catalogue_parameter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>

namespace caskwell::market {
namespace {

using namespace std::chrono;

// Builds a UTC instant from a calendar date plus whole hours past midnight.
sys_seconds utc(int year, unsigned month, unsigned day, int hour = 0) {
    return sys_days{std::chrono::year{year} / month / day} + hours{hour};
}

TEST(CatalogueParameter, TheServiceReadsTheArchiveNameBackInTheSameWeek) {
    const auto monday = utc(2024, 3, 4, 8);
    const std::string parameter = catalogueRequestParameter("50010850", monday);
    // The parameter is two upper-case hex digits for each byte of the archive name, and decoding
    // also takes lower-case digits.
    EXPECT_EQ(parameter.size(), std::string("50010850.txt.zip").size() * 2);
    EXPECT_EQ(parameter.find_first_not_of("0123456789ABCDEF"), std::string::npos);

    EXPECT_EQ(catalogueFileNameFromParameter(parameter, monday + days{6}), "50010850.txt.zip");
    std::string lowerCase = parameter;
    for (char& c : lowerCase)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(catalogueFileNameFromParameter(lowerCase, monday), "50010850.txt.zip");

    // A week later the parameter comes out different, and the old parameter no longer decodes to
    // the name.
    EXPECT_NE(catalogueRequestParameter("50010850", monday + weeks{1}), parameter);
    EXPECT_NE(catalogueFileNameFromParameter(parameter, monday + weeks{1}), "50010850.txt.zip");
}

TEST(CatalogueParameter, RefusesParametersThatAreNotWholeHexBytes) {
    const auto now = utc(2024, 3, 4);
    for (std::string_view bad : {"ABC", "GG", "4x", "+1"})
        EXPECT_EQ(catalogueFileNameFromParameter(bad, now), std::nullopt) << bad;
    // An empty parameter is whole hex bytes, zero of them, so it decodes to an empty name rather
    // than nullopt.
    EXPECT_EQ(catalogueFileNameFromParameter("", now), "");
}

} // namespace
} // namespace caskwell::market
