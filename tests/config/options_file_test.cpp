/*
 * Tests the options file that stores the settings window's values. ensureOptionsFile writes a
 * fixed default GBK file once, loadOptions reads it into a SettingsModel, and saveOptions writes
 * the model back key by key and returns a SaveOutcome with a message for the user. The fixture
 * gives each test a fresh AppHome in a TempFolder, plus helpers that write options text as GBK,
 * read it back decoded, and read single values through IniFile. The attribute map is stored in the
 * pp key on one line, with "###" where the box shows line breaks.
 */
#include "config/options_file.h"

#include "config/ini_file.h"
#include "support/temp_folder.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

using testing::fileBytes;
using testing::TempFolder;
using testing::writeBytes;

// The default map in stored form, each pair closed by "###". It includes full-width brackets,
// whose GBK bytes are checked below.
const std::string defaultMap =
    "2016==2016年###颜色==颜色分类###鞋跟形状==跟底款式###鞋跟高度==后跟高###"
    "鞋头形状==鞋头款式###货号==款号###休闲==其他休闲###裤型==服装版型###直筒型==直筒###"
    "淘货类别==基础风格###青春流行（18-24岁）==青春流行###适合身高==参考身高###尺寸==规格###"
    "花型==颜色分类###尺寸规格==适用床尺寸###1.2米床==1.2m（4英尺）床###规格==颜色分类###"
    "上市年份/季节==年份季节###2017春季==2017年春季###2017夏季==2017年夏季###"
    "年份季节==上市年份季节###笔芯颜色==颜色分类###光源功率==颜色分类###封面颜色==颜色分类###"
    "外框尺寸==颜色分类###2017秋季==2017年秋季###中性/男女均可==中性###2017冬季==2017年冬季###";

// The whole default file in order: the DL_PIC keys behind the settings, then PR_INFO, REPLACE and
// SAVE, every line ending in CR LF. ensureOptionsFile must write exactly this text as GBK.
const std::string defaultFile = "[DL_PIC]\r\ndownload=真\r\ntaobao_only=假\r\nfall=3\r\nqcl=2\r\n"
                                "qcllr=\r\nzdyz=假\r\npp=" +
                                defaultMap +
                                "\r\nzdsj=真\r\n[PR_INFO]\r\nprice=100\r\nnum=100\r\n"
                                "p_type=假\r\nn_type=假\r\nprice_num=0\r\n[REPLACE]\r\n1=\r\n"
                                "2=\r\n3=\r\nto1=\r\nto3=\r\nto2=\r\n[SAVE]\r\ntype=5\r\n";

// The map as the box shows it.
std::string mapBoxText(std::string map) {
    // Each "###" becomes CR LF, so a map ending in "###" shows in the box with a final line break.
    // Searching from the start each time cannot loop, since CR LF contains no "#".
    for (std::size_t at; (at = map.find("###")) != std::string::npos;)
        map.replace(at, 3, "\r\n");
    return map;
}

class OptionsFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    AppHome home{folder.path() / "home"};
    SettingsModel model;

    void writeOptions(const std::string& text) { writeBytes(home.optionsFile(), toGbk(text)); }
    std::string storedOptions() const { return fromGbk(fileBytes(home.optionsFile())); }
    std::string stored(const char* section, const char* key) const {
        // "<missing>" tells an absent key apart from one stored empty.
        return IniFile(home.optionsFile()).read(section, key, "<missing>");
    }
};

TEST_F(OptionsFileTest, WritesTheDefaultFileByteForByte) {
    ASSERT_TRUE(ensureOptionsFile(home));
    const std::string bytes = fileBytes(home.optionsFile());
    EXPECT_EQ(bytes.size(), 783u);
    EXPECT_EQ(bytes, toGbk(defaultFile));
    // GBK on disk: "真" is D5 E6, "（" is A3 A8.
    EXPECT_NE(bytes.find("download=\xD5\xE6\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\xA3\xA8"
                         "18-24"),
              std::string::npos);
    // defaultOptionsText returns the same text before it is encoded for disk.
    EXPECT_EQ(defaultOptionsText(), defaultFile);
}

// ensureOptionsFile writes only when no file exists; an existing one, however short, stays as it
// was.
TEST_F(OptionsFileTest, LeavesAnExistingFileAlone) {
    writeOptions("[SAVE]\r\ntype=4\r\n");
    ASSERT_TRUE(ensureOptionsFile(home));
    EXPECT_EQ(storedOptions(), "[SAVE]\r\ntype=4\r\n");
}

TEST_F(OptionsFileTest, AFreshFileLoadsAsTheDefaults) {
    ASSERT_TRUE(ensureOptionsFile(home));
    loadOptions(home, model);
    const Settings settings = model.snapshot();
    EXPECT_TRUE(settings.downloadDescriptionImages);
    EXPECT_TRUE(settings.buildMobileDescription);
    EXPECT_FALSE(settings.saleValueConversion);
    // The default qcl=2 loads as LinkHandling::Remove, and type=5 loads as the Taobao mode with
    // the Biz box unticked.
    EXPECT_EQ(settings.linkHandling, LinkHandling::Remove);
    EXPECT_EQ(settings.replacementLink, "");
    EXPECT_EQ(settings.attributeMapText, mapBoxText(defaultMap));
    EXPECT_TRUE(settings.attributeMapText.ends_with("2017冬季==2017年冬季\r\n"));
    EXPECT_FALSE(settings.bizOutputTicked);
    EXPECT_EQ(model.outputMode(), OutputMode::Taobao);
}

// The run option "修正可能被拒绝的数据" is off until it is remembered, and the default file does
// not change for it.
TEST_F(OptionsFileTest, TheMendOptionIsRememberedBesideTheSettings) {
    ASSERT_TRUE(ensureOptionsFile(home));
    EXPECT_FALSE(loadMendOption(home));
    ASSERT_TRUE(saveMendOption(home, true));
    EXPECT_TRUE(loadMendOption(home));
    // Saving the option appends a RUN section after the untouched default text. False is stored as
    // "假" rather than by removing the key.
    EXPECT_EQ(storedOptions(), defaultFile + "[RUN]\r\nmend=真\r\n");
    ASSERT_TRUE(saveMendOption(home, false));
    EXPECT_FALSE(loadMendOption(home));
    EXPECT_EQ(stored("RUN", "mend"), "假");
}

TEST_F(OptionsFileTest, AMissingFileLoadsTheEmptyValueStates) {
    model.update([](Settings& s) {
        s.downloadDescriptionImages = true;
        s.linkHandling = LinkHandling::Keep;
        s.replacementLink = "http://old";
        s.attributeMapText = "a==b\r\n";
        s.bizOutputTicked = true;
    });
    model.setOutputMode(OutputMode::Biz);
    // Without a file every key reads as empty, and each setting takes its empty-value state
    // instead of keeping what the model held.
    loadOptions(home, model);
    const Settings settings = model.snapshot();
    EXPECT_FALSE(settings.downloadDescriptionImages);
    EXPECT_EQ(settings.linkHandling, LinkHandling::Remove);
    EXPECT_EQ(settings.replacementLink, "");
    EXPECT_EQ(settings.attributeMapText, "");
    EXPECT_FALSE(settings.bizOutputTicked);
    EXPECT_EQ(model.outputMode(), OutputMode::Taobao);
}

TEST_F(OptionsFileTest, LoadReadsEachValueByItsRule) {
    struct Case {
        std::string download;
        std::string links;
        std::string type;
        bool downloadTicked;
        LinkHandling handling; // from Keep before the load
        OutputMode mode;
    };
    // Only "真" ticks the download box. qcl "1", "2" and "3" give Keep, Remove and Replace, and an
    // empty value gives Remove; other values such as "4" or "x" leave the handling as it was. Only
    // type "4" selects Biz: the INI reader drops the blanks around " 4 ", but "04" and "4x" do not
    // count.
    const std::vector<Case> cases{
        {"真", "1", "4", true, LinkHandling::Keep, OutputMode::Biz},
        {"假", "2", "5", false, LinkHandling::Remove, OutputMode::Taobao},
        {"", "", "", false, LinkHandling::Remove, OutputMode::Taobao},
        {"true", "3", " 4 ", false, LinkHandling::Replace, OutputMode::Biz},
        {"1", "4", "04", false, LinkHandling::Keep, OutputMode::Taobao},
        {"真真", "x", "4x", false, LinkHandling::Keep, OutputMode::Taobao},
    };
    for (const Case& c : cases) {
        writeOptions("[DL_PIC]\r\ndownload=" + c.download + "\r\nqcl=" + c.links +
                     "\r\nqcllr=http://x\r\n[SAVE]\r\ntype=" + c.type + "\r\n");
        // Resetting to Keep before each load makes a value that leaves the handling alone show as
        // Keep.
        model.update([](Settings& s) { s.linkHandling = LinkHandling::Keep; });
        loadOptions(home, model);
        const Settings settings = model.snapshot();
        const std::string label = c.download + "|" + c.links + "|" + c.type;
        EXPECT_EQ(settings.downloadDescriptionImages, c.downloadTicked) << label;
        EXPECT_EQ(settings.linkHandling, c.handling) << label;
        EXPECT_EQ(settings.replacementLink, "http://x") << label;
        EXPECT_EQ(settings.bizOutputTicked, c.mode == OutputMode::Biz) << label;
        EXPECT_EQ(model.outputMode(), c.mode) << label;
    }
}

TEST_F(OptionsFileTest, ALongMapComesBackCut) {
    const std::string pair = "颜色==颜色分类###"; // 17 GBK bytes
    std::string map;
    // Builds a stored map longer than 12000 GBK bytes. The cut is counted in stored form, with
    // each "###" as three bytes, so it lands inside the last pair.
    while (gbkLength(map) < 12000)
        map += pair;
    writeOptions("[DL_PIC]\r\npp=" + map + "\r\n");
    loadOptions(home, model);
    const std::string text = model.snapshot().attributeMapText;
    // 602 whole pairs make 10234 bytes; "颜色=" fills the last 5.
    std::string expected;
    for (int i = 0; i < 602; ++i)
        expected += "颜色==颜色分类\r\n";
    expected += "颜色=";
    EXPECT_EQ(text, expected);
}

TEST_F(OptionsFileTest, SavedMapsComeBackLineForLine) {
    struct Case {
        std::string box;
        std::string stored;
        std::string loaded;
    };
    // On save, CR LF, a lone LF and a lone CR each become "###", and a "###" typed into the box
    // stays. On load every "###" becomes CR LF, so the last two cases come back different from
    // what was typed.
    const std::vector<Case> cases{
        {"a==b\r\nc==d\r\n", "a==b###c==d###", "a==b\r\nc==d\r\n"},
        {"a==b\r\nc==d", "a==b###c==d", "a==b\r\nc==d"},
        {"", "", ""},
        {"x==y###z\r\n", "x==y###z###", "x==y\r\nz\r\n"},
        {"a==b\nc==d\r", "a==b###c==d###", "a==b\r\nc==d\r\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ensureOptionsFile(home));
        model.update([&](Settings& s) { s.attributeMapText = c.box; });
        // ensureOptionsFile leaves the previous case's file in place, so each save rewrites the pp
        // line of that file.
        ASSERT_TRUE(saveOptions(home, model).completed);
        EXPECT_EQ(stored("DL_PIC", "pp"), c.stored);
        loadOptions(home, model);
        EXPECT_EQ(model.snapshot().attributeMapText, c.loaded);
    }
}

// The file is code page 936 as its readers decode it: "€" is 0x80, what it lacks is "?".
TEST_F(OptionsFileTest, SavedTextIsCodePage936) {
    ASSERT_TRUE(ensureOptionsFile(home));
    model.update([](Settings& s) { s.attributeMapText = "€==•𠮷"; });
    ASSERT_TRUE(saveOptions(home, model).completed);
    EXPECT_NE(fileBytes(home.optionsFile()).find("\r\npp=\x80==??\r\n"), std::string::npos);
    EXPECT_EQ(stored("DL_PIC", "pp"), "€==??");
}

// Comparing with the default file after six replacements shows that every key is rewritten on its
// own line and nothing else moves.
TEST_F(OptionsFileTest, SaveWritesEveryKeyInPlaceAndTakesOverTheOutputMode) {
    ASSERT_TRUE(ensureOptionsFile(home));
    model.update([](Settings& s) {
        s.downloadDescriptionImages = false;
        s.buildMobileDescription = true;
        s.saleValueConversion = true;
        s.linkHandling = LinkHandling::Replace;
        s.replacementLink = "http://shop.example/";
        s.attributeMapText = "颜色==颜色分类\r\n";
        s.bizOutputTicked = true;
    });

    const SaveOutcome outcome = saveOptions(home, model);

    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.message.text, "已经保存！");
    EXPECT_EQ(outcome.message.title, "提示");
    EXPECT_EQ(model.outputMode(), OutputMode::Biz);
    std::string expected = defaultFile;
    // Images off gives download=假, sale-value conversion gives zdyz=真, Replace gives qcl=3, the
    // link goes to qcllr, the map is stored with "###", and the ticked Biz box gives type=4. zdsj
    // stays 真 because the mobile description is on.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"download=真", "download=假"},
             {"zdyz=假", "zdyz=真"},
             {"qcl=2", "qcl=3"},
             {"qcllr=", "qcllr=http://shop.example/"},
             {"pp=" + defaultMap, "pp=颜色==颜色分类###"},
             {"type=5", "type=4"}})
        expected.replace(expected.find(from), from.size(), to);
    EXPECT_EQ(storedOptions(), expected);
}

TEST_F(OptionsFileTest, ReplacementLinkIsWrittenOnlyWithLinkHandling3) {
    writeOptions("[DL_PIC]\r\nqcllr=http://kept\r\n");
    model.update([](Settings& s) {
        s.linkHandling = LinkHandling::Keep;
        s.replacementLink = "http://new";
    });
    ASSERT_TRUE(saveOptions(home, model).completed);
    // With Keep, the handling is written as qcl=1, but qcllr keeps its old value instead of taking
    // the model's link.
    EXPECT_EQ(stored("DL_PIC", "qcl"), "1");
    EXPECT_EQ(stored("DL_PIC", "qcllr"), "http://kept");
}

TEST_F(OptionsFileTest, AnEmptyReplacementLinkSavesOnlyUpToTheLinkHandling) {
    ASSERT_TRUE(ensureOptionsFile(home));
    model.update([](Settings& s) {
        s.downloadDescriptionImages = false;
        s.buildMobileDescription = false;
        s.saleValueConversion = true;
        s.linkHandling = LinkHandling::Replace;
        s.attributeMapText = "a==b\r\n";
        s.bizOutputTicked = true;
    });

    const SaveOutcome outcome = saveOptions(home, model);

    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.message.text, "请填写待替换链接！");
    EXPECT_EQ(outcome.message.title, "");
    // The save stops at the empty link. download, zdsj, zdyz and qcl already hold the new values,
    // while qcllr, pp and type keep the defaults and the output mode is not taken over.
    EXPECT_EQ(stored("DL_PIC", "download"), "假");
    EXPECT_EQ(stored("DL_PIC", "zdsj"), "假");
    EXPECT_EQ(stored("DL_PIC", "zdyz"), "真");
    EXPECT_EQ(stored("DL_PIC", "qcl"), "3");
    EXPECT_EQ(stored("DL_PIC", "qcllr"), "");
    EXPECT_EQ(stored("DL_PIC", "pp"), defaultMap);
    EXPECT_EQ(stored("SAVE", "type"), "5");
    EXPECT_EQ(model.outputMode(), OutputMode::Taobao);
}

TEST_F(OptionsFileTest, AFailedWriteIsReportedAndKeepsTheOutputMode) {
    // The home was never created, so there is no folder to write the file into.
    model.update([](Settings& s) { s.bizOutputTicked = true; });
    const SaveOutcome outcome = saveOptions(home, model);
    EXPECT_FALSE(outcome.completed);
    // The failure message names the options file's path.
    EXPECT_NE(outcome.message.text.find(home.optionsFile().string()), std::string::npos);
    EXPECT_EQ(model.outputMode(), OutputMode::Taobao);
}

TEST_F(OptionsFileTest, AnUncreatableFileIsReportedByEnsure) {
    // A plain file named options at the home root takes the place of the folder that
    // ensureOptionsFile needs, so it reports false.
    writeBytes(home.root() / "options", "a file where the folder should be");
    EXPECT_FALSE(ensureOptionsFile(home));
}

} // namespace
} // namespace caskwell
