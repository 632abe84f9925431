#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(GbkCodec, RoundTripsChineseAndAscii) {
    const std::string text = "单品 A1 “引号” 《书名》 \u3000";
    const std::string bytes = toGbk(text);
    EXPECT_EQ(bytes.substr(0, 4), "\xB5\xA5\xC6\xB7"); // 单品 in GBK
    EXPECT_EQ(fromGbk(bytes), text);
}

TEST(GbkCodec, KeepsCharactersOutsideGbk) {
    // GB18030 holds every character, so nothing written to a GBK file is lost to "?".
    const std::string text = "😀€";
    EXPECT_EQ(fromGbk(toGbk(text)), text);
}

TEST(GbkCodec, InvalidBytesDecodeToReplacementCharacter) {
    const std::string decoded = fromGbk(std::string("A\xFF\x30"
                                                    "B\x81",
                                                    5));
    EXPECT_EQ(decoded.front(), 'A');
    EXPECT_NE(decoded.find("\uFFFD"), std::string::npos);
    EXPECT_NE(decoded.find('B'), std::string::npos);
}

// Long ASCII runs of markup are copied past the converter; what stands before and after them
// must decode as it does on its own.
TEST(GbkCodec, LongAsciiRunsBetweenOtherCharacters) {
    const std::string run = " <div class=\"mod-detail\" data-spm=\"a261y.7663282\">";
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"Chinese around", toGbk("中文" + run + "字" + run + "。"),
         "中文" + run + "字" + run + "。"},
        {"four-byte characters", toGbk("😀" + run + "€😀"), "😀" + run + "€😀"},
        {"lone lead byte", "\x81" + run + "\xD6\xD0", "\uFFFD" + run + "中"},
        {"cut four-byte sequence", "\x81\x30" + run, "\uFFFD0" + run},
        {"run at the very start and end", run + "\xD6\xD0" + run, run + "中" + run},
        {"tags without spaces", "\xD6\xD0" + std::string(40, '<') + "\xD6",
         "中" + std::string(40, '<') + "\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fromGbk(c.bytes), c.text);
    }
}

TEST(GbkCodec, GbkLengthCountsChineseAsTwoBytes) {
    struct Case {
        std::string text;
        std::size_t length;
    };
    const std::vector<Case> cases{{"", 0}, {"abc", 3}, {"中", 2}, {"ab中文", 6}, {"😀", 4}};
    for (const auto& c : cases)
        EXPECT_EQ(gbkLength(c.text), c.length) << c.text;
}

TEST(GbkCodec, PageTextTurnsZeroBytesIntoSpaces) {
    const std::string body("a\0b\0\xD6\xD0", 6);
    EXPECT_EQ(pageText(body), "a b 中");
}

TEST(GbkCodec, BodyTextEndsAtTheFirstZeroByte) {
    EXPECT_EQ(bodyText(toGbk("品牌:甲") + std::string(1, '\0') + "rest"), "品牌:甲");
    EXPECT_EQ(bodyText(toGbk("颜色")), "颜色");
    EXPECT_EQ(bodyText(""), "");
}

TEST(GbkCodec, GbkToUtf8AppendsOneZeroByte) {
    EXPECT_EQ(gbkToUtf8("A"), std::string("A\0", 2));
    EXPECT_EQ(gbkToUtf8(""), "");
}

TEST(GbkCodec, Utf8ToGbkEndsAtZeroAndMarksWhatGbkCannotHold) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases{
        {std::string("ab\0cd", 5), "ab"},
        {"\xEF\xBB\xBF"
         "abc",
         "?abc"}, // a byte-order mark is kept, as "?"
        {"中文", "中文"},
        {"\xC3\x28", "?("}, // invalid UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToGbk(c.bytes), c.text);
}

TEST(GbkCodec, Utf16LittleEndian) {
    EXPECT_EQ(toUtf16Le("A中"), std::string("A\0\x2D\x4E", 4));
    EXPECT_EQ(toUtf16Le("😀"), std::string("\x3D\xD8\x00\xDE", 4));
}

TEST(GbkCodec, HostileBytesGiveText) {
    std::string hostile;
    for (int i = 0; i < 200000; ++i)
        hostile.push_back(static_cast<char>((i * 7919) & 0xFF));
    const std::string text = pageText(hostile);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

} // namespace
} // namespace caskwell
