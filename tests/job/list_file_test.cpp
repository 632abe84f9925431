/*
 * Tests list files. A list has one item per line: four "||"-separated pieces in the order title,
 * offer id, price, address, parsed into ItemEntry{title, price, address, offerId}. readListFile
 * decodes GBK first and UTF-8 when marked or not GBK, and returns entries, numbered unread lines
 * and a whole-file problem; parseListFile returns just the entries. listFileBytes writes code page
 * 936 with CRLF, and importListFile and exportListFile add file access and reason texts.
 * listBytesWithout and removeFromListFile remove the lines of copied items and keep every other
 * byte.
 */
#include "job/list_file.h"

#include "support/temp_folder.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <utility>

namespace caskwell {
namespace {

TEST(ListFile, LinesNeedExactlyFourPieces) {
    // "a||1||c||" splits into three pieces once its trailing empty piece is dropped.
    // "||456||||addr" keeps both of its empty pieces and has four.
    const std::string text = "标题||123||9.5||https://detail.1688.com/offer/123.html\r\n"
                             "no separators\r\n"
                             "a||1||c||\r\n"     // a final empty piece does not count
                             "||456||||addr\r\n" // empty pieces before a separator count
                             "a||1||c||d||e\r\n"
                             "\r\n"
                             "last||789||1||x"; // no line end on the last line
    // The parser reads GBK bytes, so the UTF-8 source text is converted first.
    const std::vector<ItemEntry> entries = parseListFile(toGbk(text));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0],
              (ItemEntry{"标题", "9.5", "https://detail.1688.com/offer/123.html", "123"}));
    // An empty title and price are kept as empty strings.
    EXPECT_EQ(entries[1], (ItemEntry{"", "", "addr", "456"}));
    EXPECT_EQ(entries[2], (ItemEntry{"last", "1", "x", "789"}));
}

// An offer id is digits only: any other text would become part of the item page's address and
// of the row. Such lines are named, like lines of other than four pieces; blank lines are not.
TEST(ListFile, LinesWithoutAnOfferIdAreNamed) {
    const std::string text = "甲||123||1||a\r\n"
                             "乙||../../../../tmp/x||1||b\r\n"
                             "  \r\n"
                             "丙||12a||1||c\r\n"
                             "丁|| 123||1||d\r\n"
                             "戊||||1||e\r\n"
                             "a||b||c||d||e\r\n"
                             "\xEF\xBC\x91||\xEF\xBC\x92||1||f"; // full-width digits
    const ListFileImport read = readListFile(toGbk(text));
    EXPECT_EQ(read.entries, (std::vector<ItemEntry>{{"甲", "1", "a", "123"}}));
    const auto noId = ListLineFault::NoOfferId;
    EXPECT_EQ(read.unreadLines,
              (std::vector<UnreadLine>{{2, noId, "乙||../../../../tmp/x||1||b"},
                                       {4, noId, "丙||12a||1||c"},
                                       {5, noId, "丁|| 123||1||d"},
                                       {6, noId, "戊||||1||e"},
                                       {7, ListLineFault::NotFourPieces, "a||b||c||d||e"},
                                       {8, noId, "１||２||1||f"}}));
    EXPECT_EQ(unreadLineMessage(read.unreadLines[0]),
              "列表第 2 行无法读取（ID 不是数字）：乙||../../../../tmp/x||1||b");
    EXPECT_EQ(unreadLineMessage(read.unreadLines[4]),
              "列表第 7 行无法读取（不是用“||”分开的四段）：a||b||c||d||e");
    // parseListFile gives the same entries as readListFile without the line reports.
    EXPECT_EQ(parseListFile(toGbk(text)), read.entries);
}

// --update-list takes out the copied rows only: every other line (blank, unreadable, an empty
// id, leading spaces, a character GBK lacks, or an item that was not copied) stays as its bytes
// were.
TEST(ListFile, TakingOutCopiedRowsKeepsEveryOtherLineByteForByte) {
    // The braces follow ItemEntry's order, so "101" is the offer id and the last piece of
    // copiedLine is the address.
    const ItemEntry copied{"已复制", "1", "a", "101"};
    const std::string copiedLine = "已复制||101||1||a\r\n";
    const std::string otherLines = "  空格开头||102||1||b\r\n"
                                   "三段||103||c\r\n"
                                   "空ID||||1||d\r\n"
                                   "五段||104||1||e||f\r\n"
                                   "\r\n";
    const std::string utf8Mark = "\xEF\xBB\xBF";
    struct Case {
        std::string name;
        std::string before;
        std::string after;
    };
    const std::vector<Case> cases{
        // Of two equal lines one was copied: the other stays.
        {"gbk", toGbk(copiedLine + otherLines + copiedLine + "没有换行||105||1||g"),
         toGbk(otherLines + copiedLine + "没有换行||105||1||g")},
        {"utf-8 with its mark", utf8Mark + copiedLine + "𠮷||106||1||h\r\n",
         utf8Mark + "𠮷||106||1||h\r\n"},
        {"line feeds only", toGbk("x||1\n已复制||101||1||a\n"), toGbk("x||1\n")},
        {"nothing copied", toGbk(otherLines), toGbk(otherLines)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listBytesWithout(c.before, {copied}), c.after);
    }

    const testing::TempFolder folder;
    const std::string path = (folder.path() / "list.txt").string();
    // Binary mode writes the bytes unchanged, so the file matches cases[0].before exactly.
    std::ofstream(path, std::ios::binary) << cases[0].before;
    ASSERT_TRUE(removeFromListFile(path, {copied}));
    EXPECT_EQ(testing::fileBytes(path), cases[0].after);
    const std::string missing = (folder.path() / "missing.txt").string();
    // A failure carries a fixed text followed by the path.
    EXPECT_EQ(removeFromListFile(missing, {copied}).reason(), "无法读取列表文件：" + missing);
}

TEST(ListFile, ExportWritesGbkCrLfAndDropsLeadingSpacesOfTheWholeText) {
    // Leading spaces, including the U+3000 ideographic space, are removed only at the start of the
    // whole text, so the second line keeps its two spaces.
    const std::vector<ItemEntry> entries{{"  \u3000 首行", "1", "a", "11"},
                                         {"  次行", "", "b", "22"}};
    const std::string bytes = listFileBytes(entries);
    // The empty price stays as nothing between two separators.
    EXPECT_EQ(fromGbk(bytes), "首行||11||1||a\r\n  次行||22||||b\r\n");
    EXPECT_EQ(bytes.substr(0, 4), "\xCA\xD7\xD0\xD0"); // 首行 in GBK
}

// The file is read by programs that decode code page 936: "€" is its 0x80, and what it lacks is
// "?" rather than GB18030 bytes it would misread as other characters.
TEST(ListFile, ExportWritesCodePage936) {
    const std::string bytes = listFileBytes({{"€•𠮷", "1", "a", "11"}});
    EXPECT_EQ(bytes, "\x80??||11||1||a\r\n");
    EXPECT_EQ(parseListFile(bytes).at(0).title, "€??");
}

TEST(ListFile, ExportThenImportKeepsRowsWithAnAddress) {
    const testing::TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    const std::string path = (dir / "list.txt").string();
    const std::vector<ItemEntry> entries{
        {"连衣裙 2024新款", "35.00", "https://detail.1688.com/offer/1.html", "1"},
        {"", "", "https://detail.1688.com/offer/2.html", "2"},
        {"无地址", "1", "", "3"}, // exports as a line ending in "||" and is skipped on import
    };
    ASSERT_TRUE(exportListFile(path, entries));
    const auto imported = importListFile(path);
    ASSERT_TRUE(imported);
    // Only the first two entries return; the third has no address.
    EXPECT_EQ(imported->entries, std::vector<ItemEntry>(entries.begin(), entries.begin() + 2));
    EXPECT_EQ(imported->unreadLines,
              (std::vector<UnreadLine>{{3, ListLineFault::NotFourPieces, "无地址||3||1||"}}));
    EXPECT_EQ(imported->problem, ListFileProblem::None);
}

TEST(ListFile, AFileThatCannotBeUsedSaysWhyWithItsPath) {
    const testing::TempFolder folder;
    const std::string missing = (folder.path() / "missing.txt").string();
    const std::string noList = (folder.path() / "words.txt").string();
    std::ofstream(noList) << toGbk("只是一些文字\r\n");
    const std::string unwritable = (folder.path() / "no-such-folder" / "x.txt").string();

    // Each pair holds an import result and the reason text it must carry; a failed Result tests
    // false.
    const std::vector<std::pair<Result<ListFileImport>, std::string>> imports{
        {importListFile(missing), "无法读取列表文件：" + missing},
        {importListFile(noList), listFileRefusal(noList, ListFileProblem::NoValidRow)},
    };
    for (const auto& [read, reason] : imports) {
        ASSERT_FALSE(read) << reason;
        EXPECT_EQ(read.reason(), reason);
    }
    const Result<void> written = exportListFile(unwritable, {{"t", "1", "a", "1"}});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.reason(), "无法写入列表文件：" + unwritable);
}

TEST(ListFile, SeparatorsAndLineBreaksInTitleOrPriceBecomeSpaces) {
    const std::vector<ItemEntry> entries{
        {"甲||乙\r\n丙\n丁", "1||2\r3", "https://detail.1688.com/offer/1.html", "1"}};
    const std::vector<ItemEntry> read = parseListFile(listFileBytes(entries));
    // Each "||" becomes one space, and each CR and each LF become one space apiece. So "\r\n"
    // gives two spaces and "1||2\r3" gives "1 2 3".
    EXPECT_EQ(read, (std::vector<ItemEntry>{
                        {"甲 乙  丙 丁", "1 2 3", "https://detail.1688.com/offer/1.html", "1"}}));
}

// GBK comes first, since GBK bytes are often valid UTF-8 too; UTF-8 is read with its byte-order
// mark, or when it is no GBK.
TEST(ListFile, ReadsGbkFirstAndUtf8WhenMarkedOrNoGbk) {
    const std::string tail = "||600000000004||1.00||https://detail.1688.com/offer/4.html\r\n";
    struct Case {
        std::string name;
        std::string bytes;
        std::string title;
    };
    const std::vector<Case> cases{
        {"gbk that is valid utf-8", "\xC5\xAE\xD0\xAC" + tail, "女鞋"},
        {"utf-8 with its mark", "\xEF\xBB\xBF女鞋" + tail, "女鞋"},
        {"utf-8 that is no gbk", "标1" + tail, "标1"}, // 87 31 7C breaks a GB18030 sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListFileImport read = readListFile(c.bytes);
        EXPECT_EQ(read.problem, ListFileProblem::None);
        ASSERT_EQ(read.entries.size(), 1u);
        EXPECT_EQ(read.entries[0].title, c.title);
        // parseListFile must pick the same decoding as readListFile.
        EXPECT_EQ(parseListFile(c.bytes), read.entries);
    }
}

// Every GB2312 hanzi alone as a title, then lists of random short titles, written the way the
// list export and the collector write them (the collector appends to the bytes already there),
// read back as they were.
TEST(ListFile, WhatIsWrittenIsReadBack) {
    // Lead bytes 0xB0 to 0xF7 and trail bytes 0xA1 to 0xFE give 72 × 94 = 6768 cells. The last
    // five cells of row 0xD7 are skipped, leaving 6763.
    std::vector<std::string> hanzi;
    for (int lead = 0xB0; lead <= 0xF7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail)
            if (lead != 0xD7 || trail < 0xFA)
                hanzi.push_back(
                    fromGbk(std::string{static_cast<char>(lead), static_cast<char>(trail)}));
    ASSERT_EQ(hanzi.size(), 6763u);

    const auto entry = [](std::string title, int n) {
        // Adding n gives each single-hanzi entry its own twelve-digit id.
        const std::string id = std::to_string(600000000000 + n);
        return ItemEntry{std::move(title), "1.00", "https://detail.1688.com/offer/" + id + ".html",
                         id};
    };
    const auto readsBack = [](const std::vector<ItemEntry>& entries, const std::string& bytes) {
        const ListFileImport read = readListFile(bytes);
        return read.problem == ListFileProblem::None && read.entries == entries;
    };
    for (std::size_t i = 0; i < hanzi.size(); ++i) {
        const std::vector<ItemEntry> entries{entry(hanzi[i], static_cast<int>(i))};
        ASSERT_TRUE(readsBack(entries, listFileBytes(entries))) << hanzi[i];
    }

    // A fixed seed makes the random lists the same on every run, so a failure repeats.
    std::mt19937 random(29);
    const auto pick = [&random](std::size_t from, std::size_t to) {
        return std::uniform_int_distribution<std::size_t>(from, to)(random);
    };
    for (int list = 0; list < 2000; ++list) {
        std::vector<ItemEntry> entries;
        for (std::size_t row = pick(1, 3); row > 0; --row) {
            std::string title;
            for (std::size_t k = pick(1, 4); k > 0; --k)
                title += pick(0, 5) == 0 ? std::string(1, static_cast<char>('a' + pick(0, 25)))
                                         : hanzi[pick(0, hanzi.size() - 1)];
            entries.push_back(entry(title, list));
        }
        // The split may fall at either end. Bytes of the tail appended after those of the head
        // must read as one list.
        const std::size_t split = pick(0, entries.size());
        const std::vector<ItemEntry> earlier(entries.begin(), entries.begin() + split);
        const std::vector<ItemEntry> added(entries.begin() + split, entries.end());
        ASSERT_TRUE(readsBack(entries, listFileBytes(entries))) << list;
        ASSERT_TRUE(readsBack(entries, listFileBytes(earlier) + listFileBytes(added))) << list;
    }
}

TEST(ListFile, FilesThatAreNoListAreRefused) {
    const std::string row = "标题||1||2||https://detail.1688.com/offer/1.html\r\n";
    struct Case {
        std::string name;
        std::string bytes;
        ListFileProblem problem;
        std::size_t entries;
    };
    const std::vector<Case> cases{
        {"gbk", toGbk(row + "junk\r\n"), ListFileProblem::None, 1},
        {"empty", "", ListFileProblem::None, 0},
        {"neither gbk nor utf-8", "\xE6\xA0\x87\xFF||1||2||a\r\n", ListFileProblem::NotGbkText, 0},
        {"binary", std::string("\x89PNG\r\n\x1A\n\0\0", 10), ListFileProblem::NotGbkText, 0},
        {"bad gbk", toGbk(row) + "\x81\x20\xFF", ListFileProblem::NotGbkText, 0},
        {"no row", toGbk("只是一些文字\r\n另一行\r\n"), ListFileProblem::NoValidRow, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListFileImport read = readListFile(c.bytes);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.entries.size(), c.entries);
    }
    // The refusal text must begin with its fixed wording and the path, at position 0.
    EXPECT_EQ(listFileRefusal("/x/a.txt", ListFileProblem::NotGbkText)
                  .find("列表文件不是有效的宝贝列表：/x/a.txt"),
              0u);
}

} // namespace
} // namespace caskwell
