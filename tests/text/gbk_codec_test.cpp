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

// What the peer programs read back: code page 936 has "€" at 0x80 and lacks "•" and every
// character beyond the basic plane; GB18030 would write those as four bytes the peer misreads.
TEST(GbkCodec, WritesCodePage936Exactly) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {"€", "\x80"},
        {"•", "?"},
        {"𠮷", "?"}, // four bytes in GB18030
        {"😀", "?"},
        {"a\uFEFFb\u00ADc", "a?b?c"}, // default-ignorable characters are not dropped
        {"\xC3\x28", "?("},           // invalid UTF-8
        {"·—―", "\xA1\xA4\xA1\xAA\xA8\x44"},
        {"", ""},
        // Long ASCII runs between characters, and a sequence cut short by one.
        {"中" + std::string(40, 'a') + "\xE4" + std::string(40, '\0') + "•",
         "\xD6\xD0" + std::string(40, 'a') + "?" + std::string(40, '\0') + "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toGbk(c.text), c.bytes) << c.text;
}

// Pages are read as a browser reads GBK: GB18030, with the code page's "€" byte.
TEST(GbkCodec, ReadsPagesAsABrowserDoes) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases{
        {"\x80", "€"},
        {"\x80\x40", "€@"},
        {"\x81\x80", "\u4E90"}, // 0x80 as a trail byte is no euro sign
        {"\x81\x36\xA6\x31", "•"},
        {"\x95\x34\xB2\x35", "𠮷"},
        {"\xA3\xA0", "\u3000"},
        {"\xFF", "\uFFFD"},
        {"\x81\x7F", "\uFFFD\x7F"}, // an ASCII byte after a bad lead byte is kept
        {"A\x81", "A\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromGbk(c.bytes), c.text) << c.text;
}

// The codes the Encoding Standard's gb18030 index (as GB18030-2022 and glibc's iconv) reads as
// vertical punctuation and ideographs, where older converters give private-use characters. Each
// reads the same after a four-byte sequence, which goes through the converter, and is written
// back as its two bytes.
TEST(GbkCodec, ReadsAndWritesTheStandardsCharactersOfEighteenCodes) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases{
        {"\xA6\xD9", "\uFE10"}, {"\xA6\xDA", "\uFE12"}, {"\xA6\xDB", "\uFE11"},
        {"\xA6\xDC", "\uFE13"}, {"\xA6\xDD", "\uFE14"}, {"\xA6\xDE", "\uFE15"},
        {"\xA6\xDF", "\uFE16"}, {"\xA6\xEC", "\uFE17"}, {"\xA6\xED", "\uFE18"},
        {"\xA6\xF3", "\uFE19"}, {"\xFE\x59", "\u9FB4"}, {"\xFE\x61", "\u9FB5"},
        {"\xFE\x66", "\u9FB6"}, {"\xFE\x67", "\u9FB7"}, {"\xFE\x6D", "\u9FB8"},
        {"\xFE\x7E", "\u9FB9"}, {"\xFE\x90", "\u9FBA"}, {"\xFE\xA0", "\u9FBB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fromGbk(c.bytes), c.text);
        EXPECT_EQ(fromGbk("\x81\x30\x81\x30" + c.bytes), "\u0080" + c.text);
        EXPECT_EQ(toGbk(c.text), c.bytes);
        EXPECT_EQ(toGb18030("a" + c.text + "中"), "a" + c.bytes + "\xD6\xD0");
        EXPECT_EQ(gbkLength(c.text), 2u);
        EXPECT_EQ(toGbkSafeHtml(c.text), c.text);
    }
}

TEST(GbkCodec, Gb18030HoldsEveryCharacter) {
    const std::string text = "€•𠮷单品";
    EXPECT_EQ(toGb18030(text).substr(0, 2), "\xA2\xE3");
    EXPECT_EQ(fromGbk(toGb18030(text)), text);
}

TEST(GbkCodec, SafeHtmlKeepsWhatCodePage936LacksAsReferences) {
    struct Case {
        std::string html;
        std::string safe;
    };
    const std::vector<Case> cases{
        {"<p>€单品</p>", "<p>€单品</p>"},
        {"<p>•𠮷</p>", "<p>&#8226;&#134071;</p>"},
        {"a\uFEFF", "a&#65279;"},
        {"\xC3\x28", "&#65533;("},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toGbkSafeHtml(c.html), c.safe) << c.html;
    EXPECT_EQ(toGbk(toGbkSafeHtml("•€")), "&#8226;\x80");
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
        {"four-byte characters", toGb18030("😀" + run + "€😀"), "😀" + run + "€😀"},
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

TEST(GbkCodec, GbkLengthCountsTheBytesWritten) {
    struct Case {
        std::string text;
        std::size_t length;
    };
    const std::vector<Case> cases{{"", 0},       {"abc", 3}, {"中", 2},
                                  {"ab中文", 6}, {"😀", 1},   {"€", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(gbkLength(c.text), c.length) << c.text;
}

// The length is counted without writing: it must agree with what toGbk writes for every
// character, invalid sequences among them.
TEST(GbkCodec, GbkLengthAgreesWithTheBytesOfEveryCharacter) {
    std::string all;
    for (char32_t c = 1; c < 0x30000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        std::string character;
        if (c < 0x80) {
            character = std::string(1, static_cast<char>(c));
        } else if (c < 0x800) {
            character = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            character = {static_cast<char>(0xE0 | (c >> 12)),
                         static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                         static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            character = {
                static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
        all += character;
    }
    all += "\xC0\x80\xE4\xB8\xFF\xED\xA0\x80";
    EXPECT_EQ(gbkLength(all), toGbk(all).size());
}

// Every character of the basic plane comes back from its GB18030 bytes: two-byte characters
// through the decoder's table, four-byte ones through the converter. The private-use U+E5E5 is
// the ideographic space to a browser, U+FFFD has no bytes of its own ("?"), and the private-use
// characters older converters give eighteen codes read as the standard's characters.
TEST(GbkCodec, EveryCharacterComesBackFromItsBytes) {
    std::string all;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        const bool formerPair = (c >= 0xE78D && c <= 0xE796) || c == 0xE81E || c == 0xE826 ||
                                c == 0xE82B || c == 0xE82C || c == 0xE832 || c == 0xE843 ||
                                c == 0xE854 || c == 0xE864;
        if ((c >= 0xD800 && c < 0xE000) || c == 0xE5E5 || c == 0xFFFD || formerPair)
            continue;
        if (c < 0x800)
            all += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else
            all +=
                {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F))};
        all += ' ';
    }
    EXPECT_EQ(fromGbk(toGb18030(all)), all);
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
        {"中" + std::string(40, 'a') + "\xE4" + std::string(40, 'b') + "•",
         "中" + std::string(40, 'a') + "?" + std::string(40, 'b') + "?"},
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
