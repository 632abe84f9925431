/*
 * Moves the configuration-tab settings between the options file and the settings model, and writes
 * the default file when none exists. Loading reads the file once and applies every value in one
 * model update, then sets the output mode. Saving writes each key with its own read, change and
 * replace of the file, so a failure partway through leaves the earlier keys stored. The many-line
 * attribute map is kept on one line, with "###" in place of each line break, and turned back into
 * lines on loading.
 */
#include "config/options_file.h"

#include "config/ini_file.h"
#include "files/file_replace.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"

#include <array>
#include <string_view>
#include <system_error>
#include <utility>

namespace caskwell {

namespace {

constexpr std::string_view trueText = "真";
constexpr std::string_view falseText = "假";
constexpr std::string_view lineBreakMark = "###";

// The attribute map a first start shows, 1688 name and Taobao name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> defaultPairs{{
    {"2016", "2016年"},
    {"颜色", "颜色分类"},
    {"鞋跟形状", "跟底款式"},
    {"鞋跟高度", "后跟高"},
    {"鞋头形状", "鞋头款式"},
    {"货号", "款号"},
    {"休闲", "其他休闲"},
    {"裤型", "服装版型"},
    {"直筒型", "直筒"},
    {"淘货类别", "基础风格"},
    {"青春流行（18-24岁）", "青春流行"},
    {"适合身高", "参考身高"},
    {"尺寸", "规格"},
    {"花型", "颜色分类"},
    {"尺寸规格", "适用床尺寸"},
    {"1.2米床", "1.2m（4英尺）床"},
    {"规格", "颜色分类"},
    {"上市年份/季节", "年份季节"},
    {"2017春季", "2017年春季"},
    {"2017夏季", "2017年夏季"},
    {"年份季节", "上市年份季节"},
    {"笔芯颜色", "颜色分类"},
    {"光源功率", "颜色分类"},
    {"封面颜色", "颜色分类"},
    {"外框尺寸", "颜色分类"},
    {"2017秋季", "2017年秋季"},
    {"中性/男女均可", "中性"},
    {"2017冬季", "2017年冬季"},
}};

std::string_view flagText(bool on) {
    return on ? trueText : falseText;
}

std::string_view linkHandlingText(LinkHandling handling) {
    switch (handling) {
    case LinkHandling::Keep:
        return "1";
    case LinkHandling::Remove:
        return "2";
    case LinkHandling::Replace:
        break;
    }
    return "3";
}

// The map box's lines as one line of the file. Lone line feeds or carriage returns count as
// line breaks too, so a map never breaks the file's line structure.
std::string storedMapText(std::string_view mapText) {
    // CR LF is replaced first so that it becomes one mark, not two: "a\r\nb" gives "a###b".
    std::string text = replaceAll(mapText, "\r\n", lineBreakMark);
    text = replaceAll(text, "\n", lineBreakMark);
    return replaceAll(text, "\r", lineBreakMark);
}

UserMessage writeFailure(const AppHome& home) {
    return {"无法写入配置文件：" + home.optionsFile().string(), "提示"};
}

} // namespace

std::string defaultOptionsText() {
    std::string pairs;
    // Every pair, the last included, is followed by the mark, so the default map ends with a line
    // break once it is loaded.
    for (const auto& [left, right] : defaultPairs)
        pairs.append(left).append("==").append(right).append(lineBreakMark);
    const std::array<std::string, 24> lines{
        "[DL_PIC]",  "download=真", "taobao_only=假", "fall=3",    "qcl=2",     "qcllr=",
        "zdyz=假",   "pp=" + pairs, "zdsj=真",        "[PR_INFO]", "price=100", "num=100",
        "p_type=假", "n_type=假",   "price_num=0",    "[REPLACE]", "1=",        "2=",
        "3=",        "to1=",        "to3=",           "to2=",      "[SAVE]",    "type=5",
    };
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    return text;
}

bool ensureOptionsFile(const AppHome& home) {
    std::error_code error;
    // An existing file is kept as it is. An error while checking also falls through to creating
    // the file.
    if (std::filesystem::exists(home.optionsFile(), error))
        return true;
    // A failed folder creation is ignored here; the write below then fails and the result is
    // false.
    std::filesystem::create_directories(home.optionsFolder(), error);
    // The default text is encoded as GBK, the form in which the options file is read.
    return static_cast<bool>(replaceFileContent(home.optionsFile(), toGbk(defaultOptionsText())));
}

void loadOptions(const AppHome& home, SettingsModel& model) {
    const IniDocument file = IniFile(home.optionsFile()).document();
    const auto read = [&file](std::string_view section, std::string_view key) {
        return file.value(section, key).value_or(std::string());
    };
    const std::string download = read("DL_PIC", "download");
    const std::string mobile = read("DL_PIC", "zdsj");
    const std::string conversion = read("DL_PIC", "zdyz");
    const std::string links = read("DL_PIC", "qcl");
    std::string replacementLink = read("DL_PIC", "qcllr");
    std::string mapText = replaceAll(read("DL_PIC", "pp"), lineBreakMark, "\r\n");
    // Any other type, a missing key included, selects OutputMode::Taobao.
    const bool biz = read("SAVE", "type") == "4";

    model.update([&](Settings& settings) {
        settings.downloadDescriptionImages = download == trueText;
        settings.buildMobileDescription = mobile == trueText;
        settings.saleValueConversion = conversion == trueText;
        // An empty qcl means Remove. An unknown value leaves the model's link handling as it was.
        if (links.empty() || links == "2")
            settings.linkHandling = LinkHandling::Remove;
        else if (links == "1")
            settings.linkHandling = LinkHandling::Keep;
        else if (links == "3")
            settings.linkHandling = LinkHandling::Replace;
        settings.replacementLink = std::move(replacementLink);
        settings.attributeMapText = std::move(mapText);
        settings.bizOutputTicked = biz;
    });
    model.setOutputMode(biz ? OutputMode::Biz : OutputMode::Taobao);
}

bool loadMendOption(const AppHome& home) {
    return IniFile(home.optionsFile()).document().value("RUN", "mend").value_or(std::string()) ==
           trueText;
}

bool saveMendOption(const AppHome& home, bool mend) {
    // Writing through IniFile changes only the mend key, so the rest of the file stays as it was.
    return IniFile(home.optionsFile()).write("RUN", "mend", flagText(mend));
}

SaveOutcome saveOptions(const AppHome& home, SettingsModel& model) {
    // A copy of the settings is taken, so every write below uses the same values.
    const Settings settings = model.snapshot();
    const IniFile file(home.optionsFile());
    const auto failed = [&home] { return SaveOutcome{false, writeFailure(home)}; };

    if (!file.write("DL_PIC", "download", flagText(settings.downloadDescriptionImages)) ||
        !file.write("DL_PIC", "zdsj", flagText(settings.buildMobileDescription)) ||
        !file.write("DL_PIC", "zdyz", flagText(settings.saleValueConversion)) ||
        !file.write("DL_PIC", "qcl", linkHandlingText(settings.linkHandling)))
        return failed();
    // The replacement link is written only for Replace, so switching to another handling leaves
    // the old link in the file.
    if (settings.linkHandling == LinkHandling::Replace) {
        if (settings.replacementLink.empty())
            return {false, {"请填写待替换链接！", ""}};
        if (!file.write("DL_PIC", "qcllr", settings.replacementLink))
            return failed();
    }
    if (!file.write("DL_PIC", "pp", storedMapText(settings.attributeMapText)))
        return failed();
    const OutputMode mode = settings.bizOutputTicked ? OutputMode::Biz : OutputMode::Taobao;
    if (!file.write("SAVE", "type", mode == OutputMode::Biz ? "4" : "5"))
        return failed();
    // The output mode is taken over only after every key has been written.
    model.setOutputMode(mode);
    return {true, {"已经保存！", "提示"}};
}

} // namespace caskwell
