/*
 * Checks the business-assistant package. It is a UTF-16LE header with a byte order mark and
 * line-feed line ends, then the rows re-encoded into UTF-16LE with each |*| turned into a quote,
 * then one zero code unit that closes the bytes.
 */
#include "package/biz_package.h"

#include "package/biz_row.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

// Two zero bytes, one UTF-16 code unit of value 0.
const std::string zeroUnit(2, '\0');

TEST(BizPackage, HeaderIsUtf16WithByteOrderMarkAndLineFeeds) {
    const std::string header = bizHeaderBytes();
    // 1086 bytes are the 2-byte mark plus 542 code units.
    EXPECT_EQ(header.size(), 1086u);
    EXPECT_TRUE(header.starts_with("\xFF\xFE"));
    EXPECT_TRUE(header.substr(2).starts_with(toUtf16Le("appname:alizhuli;version:6.2.9.11627;")));
    EXPECT_TRUE(header.ends_with(toUtf16Le("\t是否价格授权\n")));
    EXPECT_EQ(header.find(toUtf16Le("\r")), std::string::npos);
}

TEST(BizPackage, EmptyPackageIsHeaderAndZeroUnit) {
    EXPECT_EQ(bizPackageBytes(""), bizHeaderBytes() + zeroUnit);
}

TEST(BizPackage, RowsFollowTheHeaderInUtf16WithQuotesResolved) {
    ItemRecord record;
    record.title = "中";
    const std::string bytes = bizPackageBytes(bizRowText(record));
    const std::string header = bizHeaderBytes();
    ASSERT_TRUE(bytes.starts_with(header));
    // The row's first field 0, a tab, then the title in quotes, each character as two bytes with
    // the low byte first.
    const std::string expectedRow("0\0\t\0\"\0\x2D\x4E\"\0\t\0", 12);
    EXPECT_TRUE(bytes.substr(header.size()).starts_with(expectedRow));
    EXPECT_TRUE(bytes.ends_with(toUtf16Le("\t0\t0\t0\r\n") + zeroUnit));
    EXPECT_EQ(bytes.find(toUtf16Le("|*|")), std::string::npos);
    // The byte order mark appears only at the start, not again before the rows.
    EXPECT_EQ(bytes.find("\xFF\xFE", 2), std::string::npos);
}

} // namespace
} // namespace caskwell
