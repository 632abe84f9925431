#include "job/list_file.h"

#include "support/temp_folder.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace caskwell {
namespace {

TEST(ListFile, LinesNeedExactlyFourPieces) {
    const std::string text = "标题||123||9.5||https://detail.1688.com/offer/123.html\r\n"
                             "no separators\r\n"
                             "a||b||c||\r\n"     // a final empty piece does not count
                             "||456||||addr\r\n" // empty pieces before a separator count
                             "a||b||c||d||e\r\n"
                             "\r\n"
                             "last||789||1||x"; // no line end on the last line
    const std::vector<ItemEntry> entries = parseListFile(toGbk(text));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0],
              (ItemEntry{"标题", "9.5", "https://detail.1688.com/offer/123.html", "123"}));
    EXPECT_EQ(entries[1], (ItemEntry{"", "", "addr", "456"}));
    EXPECT_EQ(entries[2], (ItemEntry{"last", "1", "x", "789"}));
}

TEST(ListFile, ExportWritesGbkCrLfAndDropsLeadingSpacesOfTheWholeText) {
    const std::vector<ItemEntry> entries{{"  \u3000 首行", "1", "a", "11"},
                                         {"  次行", "", "b", "22"}};
    const std::string bytes = listFileBytes(entries);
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
    EXPECT_EQ(imported->entries, std::vector<ItemEntry>(entries.begin(), entries.begin() + 2));
    EXPECT_EQ(imported->skippedLines, 1u);
    EXPECT_EQ(imported->problem, ListFileProblem::None);
}

TEST(ListFile, AFileThatCannotBeUsedSaysWhyWithItsPath) {
    const testing::TempFolder folder;
    const std::string missing = (folder.path() / "missing.txt").string();
    const std::string noList = (folder.path() / "words.txt").string();
    std::ofstream(noList) << toGbk("只是一些文字\r\n");
    const std::string unwritable = (folder.path() / "no-such-folder" / "x.txt").string();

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
    EXPECT_EQ(read, (std::vector<ItemEntry>{
                        {"甲 乙  丙 丁", "1 2 3", "https://detail.1688.com/offer/1.html", "1"}}));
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
        {"utf-8", row, ListFileProblem::NotGbkText, 0},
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
    EXPECT_EQ(listFileRefusal("/x/a.txt", ListFileProblem::NotGbkText)
                  .find("列表文件不是有效的宝贝列表：/x/a.txt"),
              0u);
}

} // namespace
} // namespace caskwell
