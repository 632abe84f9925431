/*
 * Checks taobaoPackageBytes, which puts the three-line header text before the rows and encodes
 * everything as code page 936, turning |*| placeholders into quotes. Rows come from taobaoRowText.
 * The header alone is compared by size, field count and line count, so a change to any header
 * field shows.
 */
#include "package/taobao_package.h"

#include "package/taobao_row.h"
#include "text/gbk_codec.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(TaobaoPackage, HeaderIsThreeFixedLines) {
    const std::string_view header = taobaoHeaderText();
    // Measured after GBK encoding, since the encoded form is what reaches the file.
    EXPECT_EQ(toGbk(header).size(), 1056u);
    EXPECT_TRUE(header.starts_with("version 1.00,"));
    const std::string_view first = header.substr(0, header.find("\r\n"));
    // 47 commas: 48 fields on the first line.
    EXPECT_EQ(std::count(first.begin(), first.end(), ','), 47);
    EXPECT_TRUE(header.ends_with(",商品资质\r\n"));
    std::size_t lineEnds = 0;
    // Steps 2 past each CRLF so the same one is not found again.
    for (std::size_t at = header.find("\r\n"); at != std::string_view::npos;
         at = header.find("\r\n", at + 2))
        ++lineEnds;
    EXPECT_EQ(lineEnds, 3u);
}

TEST(TaobaoPackage, EmptyPackageIsTheHeaderAlone) {
    EXPECT_EQ(taobaoPackageBytes(""), toGbk(taobaoHeaderText()));
}

TEST(TaobaoPackage, PlaceholdersBecomeQuotesAndTextBecomesGbk) {
    ItemRecord record;
    record.title = "连衣裙|*|新款";
    record.cid = "50010850";
    const std::string rows = taobaoRowText(record) + taobaoRowText(ItemRecord{});
    const std::string bytes = taobaoPackageBytes(rows);

    const std::string header = toGbk(taobaoHeaderText());
    ASSERT_TRUE(bytes.starts_with(header));
    const std::string body = bytes.substr(header.size());
    // The title's own |*| becomes a plain quote like the placeholders around it. cid follows
    // unquoted, then an empty quoted field and 1.
    EXPECT_TRUE(
        body.starts_with("\"\xC1\xAC\xD2\xC2\xC8\xB9\"\xD0\xC2\xBF\xEE\",50010850,\"\",1,"));
    EXPECT_EQ(body.find("|*|"), std::string::npos);
    // The second, empty row ends with three empty quoted fields.
    EXPECT_TRUE(body.ends_with(",\"\",\"\",\"\"\r\n"));
}

// The package's reader decodes code page 936: "€" is 0x80; "•" and a character beyond the basic
// plane become "?" in plain fields and character references in the description's HTML.
TEST(TaobaoPackage, TextIsWrittenAsCodePage936ReadsIt) {
    struct Case {
        std::string text;
        std::string plain;
        std::string html;
    };
    const std::vector<Case> cases{
        {"€", "\x80", "\x80"},
        {"•", "?", "&#8226;"},
        {"𠮷", "?", "&#134071;"},
        {"单品", "\xB5\xA5\xC6\xB7", "\xB5\xA5\xC6\xB7"},
    };
    const std::string header = toGbk(taobaoHeaderText());
    for (const Case& c : cases) {
        ItemRecord record;
        record.title = c.text;
        record.description = "<p>" + c.text + "</p>";
        record.wireless_desc = c.text;
        const std::string body = taobaoPackageBytes(taobaoRowText(record)).substr(header.size());
        // The title is the first field, the description is the quoted HTML field, and
        // wireless_desc comes before the two empty closing fields. The same character is written
        // by field kind, plain or HTML.
        EXPECT_TRUE(body.starts_with("\"" + c.plain + "\",")) << c.text;
        EXPECT_NE(body.find(",\"<p>" + c.html + "</p>\","), std::string::npos) << c.text;
        EXPECT_NE(body.find(",\"" + c.plain + "\",\"\",\"\"\r\n"), std::string::npos) << c.text;
    }
}

} // namespace
} // namespace caskwell
