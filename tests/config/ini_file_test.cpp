/*
 * Tests IniDocument and IniFile. IniDocument holds INI text in memory, reads values the way the
 * profile functions do, and edits single lines; IniFile reads and writes such a document on disk.
 * The document tests pass text in, call value or set, and compare the resulting text. The file
 * tests write raw bytes into a TempFolder and check the bytes left on disk, including encoding,
 * line ends and file mode. Section and key names match regardless of case and surrounding blanks,
 * and every written line ends in CR LF.
 */
#include "config/ini_file.h"

#include "support/temp_folder.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace caskwell {
namespace {

using testing::fileBytes;
using testing::fileMode;
using testing::TempFolder;
using testing::writeBytes;

TEST(IniDocumentTest, FindsValuesAsTheProfileFunctionsDo) {
    struct Case {
        const char* name;
        std::string text;
        std::string section;
        std::string key;
        std::optional<std::string> expected;
    };
    // Only the first "=" splits key from value. Spaces and tabs around names and the value are
    // dropped, while inner spaces stay. A line with no "=" is not a key, and lines before the
    // first section header belong to no section.
    const std::vector<Case> cases{
        {"plain", "[DL_PIC]\r\ndownload=真\r\n", "DL_PIC", "download", "真"},
        {"section and key in another case", "[dl_pic]\r\nDownLoad=真\r\n", "DL_PIC", "download",
         "真"},
        {"spaces and tabs around names and value", " [ DL_PIC ] \r\n \tqcl \t= 2 \t\r\n", "DL_PIC",
         "qcl", "2"},
        {"inner spaces stay", "[S]\r\nk= a b \r\n", "S", "k", "a b"},
        {"first equals sign splits", "[S]\r\nk=a==b\r\n", "S", "k", "a==b"},
        {"empty value", "[S]\r\nqcllr=\r\n", "S", "qcllr", ""},
        {"line feeds only", "[S]\nk=v\n", "S", "k", "v"},
        {"last line without line end", "[S]\r\nk=v", "S", "k", "v"},
        {"missing key", "[S]\r\nk=v\r\n", "S", "other", std::nullopt},
        {"missing section", "[S]\r\nk=v\r\n", "T", "k", std::nullopt},
        {"key of the next section", "[S]\r\na=1\r\n[T]\r\nk=v\r\n", "S", "k", std::nullopt},
        {"key before the first section", "k=v\r\n[S]\r\n", "S", "k", std::nullopt},
        {"first of two keys", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
        {"Chinese key", "[S]\r\n名称=值\r\n", "S", "名称", "值"},
        {"line without equals sign is no key", "[S]\r\nk\r\n", "S", "k", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniDocument(c.text).value(c.section, c.key), c.expected) << c.name;
}

TEST(IniDocumentTest, WritesInPlaceAtSectionEndOrAsNewSection) {
    struct Case {
        const char* name;
        std::string before;
        std::string section;
        std::string key;
        std::string value;
        std::string after;
    };
    // set rewrites an existing line in place as "stored key name=value", with the surrounding
    // blanks gone. A new key goes after the section's last key line, ahead of any blank line. An
    // unknown section is appended at the end, and every line end, old ones included, comes out as
    // CR LF.
    const std::vector<Case> cases{
        {"replace in place, other lines untouched", "; note\r\n[A]\r\nx=1\r\nk=old\r\ny=2\r\n", "a",
         "K", "new", "; note\r\n[A]\r\nx=1\r\nk=new\r\ny=2\r\n"},
        {"replaced line keeps the stored key name", "[A]\r\n  Type = 5 \r\n", "A", "type", "4",
         "[A]\r\nType=4\r\n"},
        {"new key after the section's last line", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "k", "v",
         "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
        {"new key in an empty section", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
        {"new section at the end", "top\r\n[A]\r\nx=1\r\n", "SAVE", "type", "5",
         "top\r\n[A]\r\nx=1\r\n[SAVE]\r\ntype=5\r\n"},
        {"empty file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"line feeds become CR LF", "[A]\nx=1", "A", "x", "2", "[A]\r\nx=2\r\n"},
        {"value written as given", "[A]\r\n", "A", "k", " v ", "[A]\r\nk= v \r\n"},
    };
    for (const Case& c : cases) {
        IniDocument document(c.before);
        EXPECT_TRUE(document.set(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(document.text(), c.after) << c.name;
    }
}

TEST(IniDocumentTest, RefusesWhatCannotStayOnOneLine) {
    struct Case {
        std::string section;
        std::string key;
        std::string value;
    };
    // Each case would break the one-line format: a line break in the value, an "=" in the key, an
    // empty or blank key, or a "]" or line break in the section name. In each case set returns
    // false and leaves the text unchanged.
    const std::vector<Case> cases{
        {"S", "k", "a\r\nb"}, {"S", "k", "a\nb"}, {"S", "k", "a\rb"}, {"S", "k=x", "v"},
        {"S", "", "v"},       {"S", " ", "v"},    {"S]", "k", "v"},   {"S\n", "k", "v"},
    };
    for (const Case& c : cases) {
        IniDocument document("[S]\r\nk=old\r\n");
        EXPECT_FALSE(document.set(c.section, c.key, c.value)) << c.key << "|" << c.value;
        EXPECT_EQ(document.text(), "[S]\r\nk=old\r\n");
    }
}

TEST(IniDocumentTest, CutsLongValuesOnACharacterBoundary) {
    // Values are cut to iniValueLimit GBK bytes when read. A value of exactly that length comes
    // back whole, and a longer one loses its tail.
    const std::string exact(iniValueLimit, 'a');
    const std::string longer = exact + "tail";
    // The Chinese character would end one byte past the limit, so it goes as a whole.
    const std::string straddling = std::string(iniValueLimit - 1, 'a') + "中b";

    EXPECT_EQ(IniDocument("[S]\r\nk=" + exact + "\r\n").value("S", "k"), exact);
    EXPECT_EQ(IniDocument("[S]\r\nk=" + longer + "\r\n").value("S", "k"), exact);
    EXPECT_EQ(IniDocument("[S]\r\nk=" + straddling + "\r\n").value("S", "k"),
              std::string(iniValueLimit - 1, 'a'));

    // Every "中" takes two GBK bytes, and the cut only falls on a whole character. The test expects
    // the result to be one byte short of the limit.
    const std::string chinese = [] {
        std::string text;
        for (std::size_t i = 0; i < iniValueLimit; ++i)
            text += "中";
        return text;
    }();
    const auto cut = IniDocument("[S]\r\nk=" + chinese + "\r\n").value("S", "k");
    ASSERT_TRUE(cut);
    EXPECT_EQ(gbkLength(*cut), iniValueLimit - 1);
}

TEST(IniFileTest, KeepsTheFileInGbkWithCrLf) {
    TempFolder folder;
    const auto path = folder.path() / "options.ini";
    // The file holds GBK bytes with a leading line outside any section. read matches section and
    // key in any case, and write changes one line or appends a new section, leaving the rest as it
    // was.
    writeBytes(path, toGbk("前言\r\n[DL_PIC]\r\ndownload=假\r\n"));
    const IniFile file(path);

    EXPECT_EQ(file.read("dl_pic", "DOWNLOAD"), "假");
    ASSERT_TRUE(file.write("DL_PIC", "download", "真"));
    ASSERT_TRUE(file.write("SAVE", "type", "4"));

    EXPECT_EQ(fileBytes(path), toGbk("前言\r\n[DL_PIC]\r\ndownload=真\r\n[SAVE]\r\ntype=4\r\n"));
    EXPECT_EQ(file.read("DL_PIC", "download"), "真");
    // Only the file itself is in the folder: no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A missing file reads as the given fallback, or as an empty string when none is given. The first
// write creates the file holding only the new section and key.
TEST(IniFileTest, MissingFileReadsTheFallbackAndIsCreatedByAWrite) {
    TempFolder folder;
    const IniFile file(folder.path() / "new.ini");
    EXPECT_EQ(file.read("S", "k", "fallback"), "fallback");
    EXPECT_EQ(file.read("S", "k"), "");
    ASSERT_TRUE(file.write("S", "k", "v"));
    EXPECT_EQ(fileBytes(file.path()), "[S]\r\nk=v\r\n");
}

TEST(IniFileTest, FailedWritesLeaveTheFileAsItWas) {
    TempFolder folder;
    // A write fails when the folder for the file does not exist.
    EXPECT_FALSE(IniFile(folder.path() / "missing" / "a.ini").write("S", "k", "v"));

    const auto path = folder.path() / "a.ini";
    writeBytes(path, "[S]\r\nk=old\r\n");
    const IniFile file(path);
    // The list form of write is all or nothing: the first change is valid, but the second value
    // holds a line break, so the file keeps its old bytes.
    EXPECT_FALSE(file.write({{"S", "k", "new"}, {"S", "bad", "a\r\nb"}}));
    EXPECT_EQ(fileBytes(path), "[S]\r\nk=old\r\n");
}

TEST(IniFileTest, WritesKeepOrSetTheFileMode) {
    TempFolder folder;
    const auto kept = folder.path() / "kept.ini";
    writeBytes(kept, "[S]\r\n");
    std::filesystem::permissions(kept, std::filesystem::perms(0640));
    ASSERT_TRUE(IniFile(kept).write("S", "k", "v"));
    // Without a mode argument, a write keeps the file's current permissions.
    EXPECT_EQ(fileMode(kept), 0640u);

    const auto owned = folder.path() / "owned.ini";
    writeBytes(owned, "[S]\r\n");
    std::filesystem::permissions(owned, std::filesystem::perms(0644));
    // With a mode argument, the file ends with that mode after the write, even though it was 0644
    // before.
    ASSERT_TRUE(IniFile(owned, IniEncoding::Gbk, 0600).write("S", "k", "v"));
    EXPECT_EQ(fileMode(owned), 0600u);
}

TEST(IniFileTest, ReadsAndKeepsUtf8OrGbkFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string afterWrite;
    };
    const std::string utf8 = "[H]\r\n说明=样例\r\nHost=a.example\r\n";
    const std::string mark = "\xEF\xBB\xBF";
    const std::vector<Case> cases{
        {"UTF-8", utf8, "[H]\r\n说明=样例\r\nHost=b.example\r\n"},
        {"UTF-8 with mark", mark + utf8, mark + "[H]\r\n说明=样例\r\nHost=b.example\r\n"},
        {"GBK", toGbk(utf8), toGbk("[H]\r\n说明=样例\r\nHost=b.example\r\n")},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const auto path = folder.path() / "services.ini";
        writeBytes(path, c.bytes);
        // IniEncoding::GbkOrUtf8 reads GBK files and UTF-8 files with or without the byte-order
        // mark. A write keeps the file in the encoding, and with the mark, it was found in.
        const IniFile file(path, IniEncoding::GbkOrUtf8);
        EXPECT_EQ(file.read("H", "host"), "a.example") << c.name;
        EXPECT_EQ(file.read("H", "说明"), "样例") << c.name;
        ASSERT_TRUE(file.write("H", "Host", "b.example")) << c.name;
        EXPECT_EQ(fileBytes(path), c.afterWrite) << c.name;
    }
}

} // namespace
} // namespace caskwell
