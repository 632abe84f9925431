/*
 * Checks the pieces that build the weekly catalogue request: the RC4 cipher against known key
 * streams, the week number counted from the first Monday after the epoch, and the hex parameter
 * made by enciphering the archive name with that week's key.
 */
#include "bytes/image_type.h"
#include "bytes/rc4.h"
#include "engine/catalogue/catalogue_key.h"

#include <gtest/gtest.h>

#include <chrono>

namespace caskwell {
namespace {

using namespace std::chrono;

// Builds a UTC instant from calendar fields, with the time of day defaulting to midnight.
sys_seconds utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                int second = 0) {
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} +
           seconds{second};
}

TEST(Rc4, MatchesPublishedKeyStreams) {
    struct Case {
        std::string key, plain, cipherHex;
    };
    const std::vector<Case> cases = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexText(rc4(c.key, c.plain)), c.cipherHex) << c.key;
        // Enciphering twice with the same key must give the plain text back, because RC4 only XORs
        // a key stream.
        EXPECT_EQ(rc4(c.key, rc4(c.key, c.plain)), c.plain) << c.key;
    }
}

TEST(CatalogueKey, CountsWeeksFromTheFirstMonday) {
    struct Case {
        sys_seconds time;
        std::string key;
    };
    // The first Monday after the epoch starts week 0, and the second before it is already week -1.
    // Worked number for the first 2024 case: it is 19723 days after the epoch, 19719 after that
    // Monday, and 19719 / 7 = 2817.
    const std::vector<Case> cases = {
        {utc(1970, 1, 5), "0"},    {utc(1970, 1, 11, 23, 59, 59), "0"},
        {utc(1970, 1, 12), "1"},   {utc(1970, 1, 4, 23, 59, 59), "-1"},
        {utc(2024, 1, 1), "2817"}, {utc(2024, 1, 7, 23, 59, 59), "2817"},
        {utc(2024, 1, 8), "2818"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalogueKeyFor(c.time), c.key) << c.time.time_since_epoch().count();
}

TEST(CatalogueKey, RequestParameterIsTheEncipheredArchiveNameInHex) {
    const auto monday = utc(2024, 3, 4, 8);
    const std::string parameter = catalogueRequestParameter("50010850", monday);
    EXPECT_EQ(parameter, hexText(rc4(catalogueKeyFor(monday), "50010850.txt.zip")));
    EXPECT_EQ(parameter.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // Six days later is still the same week and key; one week later is not.
    EXPECT_EQ(catalogueRequestParameter("50010850", monday + days{6}), parameter);
    EXPECT_NE(catalogueRequestParameter("50010850", monday + weeks{1}), parameter);
}

} // namespace
} // namespace caskwell
