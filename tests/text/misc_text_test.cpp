/*
 * Checks small text helpers. imageTypeOf names image data from its leading bytes, gzipInflate
 * unpacks gzip streams under an output limit, logTime and the date helpers write and read dates,
 * and md5Hex gives a lower-case hex digest.
 */
#include "text/dates.h"
#include "text/gzip.h"
#include "text/image_type.h"
#include "text/log_time.h"
#include "text/md5.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(ImageTypeOf, Signatures) {
    struct Case {
        std::string data;
        std::string type;
    };
    const std::vector<Case> cases{
        {"\xFF\xD8\xFF\xE0", "jpg"},
        {"\x89PNG\r\n\x1A\n", "png"},
        {"GIF89a", "gif"},
        {"GIF87a", "gif"},
        {"BM...", "bmp"},
        {"RIFF....WAVE", "ani"},
        {std::string("\0\0\x02\0\0", 5), "tga"},
        {std::string("\0\0\x01\0\x01\0\x20\x20", 8), "ico"},
        {std::string("\0\0\x01\0\x02\0\x20\x20\0\0", 10), "0000010002.JPG"},
        {std::string(10, '\0'), "0000000000.JPG"},
        {"", ".JPG"},
        {"MM\0*", "tiff"},
        {"\x0A\x05", "pcx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imageTypeOf(c.data), c.type) << hexText(c.data);
}

TEST(GzipInflate, WholeAndDamagedStreams) {
    std::string big;
    for (int i = 0; i < 50000; ++i)
        big += "类目" + std::to_string(i);
    const std::string packed = gzipDeflate(big);
    EXPECT_EQ(gzipInflate(packed), big);
    // Input that is not gzip, or is empty, gives an empty string rather than nullopt. A stream cut
    // in half still has a value: whatever could be unpacked before the cut.
    EXPECT_EQ(gzipInflate("not gzip at all"), "");
    EXPECT_EQ(gzipInflate(""), "");
    const std::string partial = gzipInflate(packed.substr(0, packed.size() / 2)).value();
    EXPECT_EQ(big.compare(0, partial.size(), partial), 0); // a prefix of the original
}

TEST(GzipInflate, StopsPastTheLimit) {
    // A bomb: a few kilobytes that unpack to 64 MB.
    const std::string bomb = gzipDeflate(std::string(std::size_t{64} << 20, '\0'));
    EXPECT_LT(bomb.size(), 100'000u);
    // Passing the limit gives nullopt, not truncated output. The limit includes its end, so the
    // nine bytes of "catalogue" pass a limit of 9 and fail one of 8.
    EXPECT_EQ(gzipInflate(bomb, std::size_t{1} << 20), std::nullopt);
    const std::string packed = gzipDeflate("catalogue");
    EXPECT_EQ(gzipInflate(packed, 9), "catalogue");
    EXPECT_EQ(gzipInflate(packed, 8), std::nullopt);
}

TEST(LogTime, LeavesOutTrailingZeroParts) {
    struct Case {
        int hour, minute, second;
        std::string text;
    };
    const std::vector<Case> cases{
        {9, 16, 33, "2018年6月7日9时16分33秒"},
        {9, 0, 5, "2018年6月7日9时0分5秒"},
        {9, 16, 0, "2018年6月7日9时16分"},
        {9, 0, 0, "2018年6月7日9时"},
        {0, 0, 0, "2018年6月7日"},
        {0, 5, 0, "2018年6月7日0时5分"},
    };
    // A zero part is left out only while every part after it is zero too. A zero minute before
    // five seconds stays, and a zero hour stays before five minutes.
    for (const auto& c : cases) {
        std::tm t{};
        t.tm_year = 118;
        t.tm_mon = 5;
        t.tm_mday = 7;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(logTime(t), c.text);
    }
}

TEST(Dates, ReadFormatAndAdd) {
    struct Case {
        std::string text;
        std::string formatted;
    };
    const std::vector<Case> cases{
        {"2016-03-05", "2016-03-05"},
        {"2016/3/5", "2016-03-05"},
        {"2016.03.05", "2016-03-05"},
        {"2016年3月5日", "2016-03-05"},
        {" 2016-08-31 12:00", "2016-08-31"},
        {"2016-02-30", ""},
        {"abc", ""},
        {"2016-13-01", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDate(readDate(c.text)), c.formatted) << c.text;
    EXPECT_EQ(formatDate(addDays({2016, 8, 31}, 8)), "2016-09-08");
    EXPECT_EQ(formatDate(addDays({2016, 8, 31}, 1)), "2016-09-01");
    EXPECT_EQ(formatDate(addDays({2016, 2, 28}, 1)), "2016-02-29");
}

TEST(Md5, LowerCaseHexDigest) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
} // namespace caskwell
