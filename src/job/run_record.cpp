/*
 * Turns a job's run record into one line of space-separated key=value words and back, and compares
 * two records in the user's words. The line holds the price word, one word for each entry of the
 * flags table and the two digests. Writing, reading, comparing and describing all walk that table
 * in its order, so a flag added to the table joins each of them. Reading accepts only a line with
 * exactly these twelve keys.
 */
#include "job/run_record.h"

#include "bytes/md5.h"
#include "text/numbers.h"
#include "text/text_split.h"

#include <array>
#include <charconv>
#include <map>

namespace caskwell {

namespace {

// The price adjustment as the flag writes it ("mul:2"), "none" without one. The operand is
// written in its shortest exact form, so that it reads back as the same number.
std::string priceText(const RunOptions& options) {
    // An adjustment turned on without an operator is also written as "none", so it compares equal
    // to no adjustment.
    if (!options.adjustPrice || !options.priceOperator)
        return "none";
    const std::string text(operatorWord(*options.priceOperator));
    char operand[32];
    // With no format given, to_chars writes the shortest text that from_chars reads back as the
    // same value, so a record that is written and read again compares equal.
    const auto end = std::to_chars(operand, operand + sizeof operand, options.priceOperand).ptr;
    return text + ":" + std::string(operand, end);
}

// Fields are set before every check has passed, so on false `options` is half-filled and the
// caller drops the whole record. "mul:2x" fails because from_chars stops before the x.
bool readPrice(std::string_view text, RunOptions& options) {
    if (text == "none")
        return true;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    options.priceOperator = operatorOfWord(text.substr(0, colon));
    const std::string_view operand = text.substr(colon + 1);
    const auto [end, error] =
        std::from_chars(operand.data(), operand.data() + operand.size(), options.priceOperand);
    options.adjustPrice = true;
    return options.priceOperator && error == std::errc() && end == operand.data() + operand.size();
}

// The yes-or-no words of the record, with their names for the user; `option` tells a run option
// from a setting.
struct Flag {
    std::string_view key;
    std::string_view words;
    bool option;
    // In each table entry exactly one of the two member pointers is set, the one that `option`
    // picks; the other is null.
    bool RunOptions::*runOption;
    bool RunRecord::*setting;
};

// This order is the order of the words in the record line and of the entries in a differences
// list.
constexpr std::array<Flag, 9> flags{{
    {"round-yuan", "元以下四舍五入", true, &RunOptions::roundToWholeYuan, nullptr},
    {"brand-other", "品牌改为“other/其他”", true, &RunOptions::brandOther, nullptr},
    {"clean-title", "去除标题中的品牌及违规词", true, &RunOptions::titleCleaning, nullptr},
    {"swap-images", "第1张主图与第3张主图交换", true, &RunOptions::swapImages, nullptr},
    {"source-link", "在描述末尾加上原宝贝链接", true, &RunOptions::addSourceLink, nullptr},
    {"mend", "修正可能被拒绝的数据", true, &RunOptions::mend, nullptr},
    {"desc-images", "下载描述图片", false, nullptr, &RunRecord::descriptionImages},
    {"mobile-desc", "自动生成手机详情", false, nullptr, &RunRecord::mobileDescription},
    {"sale-conversion", "自定义销售属性自动转标准属性", false, nullptr,
     &RunRecord::saleValueConversion},
}};

bool& flagOf(RunRecord& record, const Flag& flag) {
    return flag.option ? record.options.*flag.runOption : record.*flag.setting;
}

bool flagOf(const RunRecord& record, const Flag& flag) {
    return flag.option ? record.options.*flag.runOption : record.*flag.setting;
}

std::string_view yesOrNo(bool on) {
    return on ? "是" : "否";
}

std::string priceWords(const RunOptions& options) {
    const std::string text = priceText(options);
    return text == "none" ? "不调整" : text;
}

} // namespace

RunRecord runRecordOf(const RunOptions& options, const Settings& settings) {
    RunRecord record;
    record.options = options;
    record.descriptionImages = settings.downloadDescriptionImages;
    record.mobileDescription = settings.buildMobileDescription;
    record.saleValueConversion = settings.saleValueConversion;
    record.attributeMapDigest = md5Hex(settings.attributeMapText);
    // The link handling is hashed as its enum's integer, joined to the replacement link by a
    // newline, so a change to either one changes the hashed text.
    record.linkDigest = md5Hex(std::to_string(static_cast<int>(settings.linkHandling)) + "\n" +
                               settings.replacementLink);
    return record;
}

std::string runRecordText(const RunRecord& record) {
    std::string text = "price=" + priceText(record.options);
    for (const Flag& flag : flags)
        text += " " + std::string(flag.key) + "=" + (flagOf(record, flag) ? "1" : "0");
    return text + " attribute-map=" + record.attributeMapDigest + " links=" + record.linkDigest;
}

std::optional<RunRecord> readRunRecordText(std::string_view text) {
    std::map<std::string, std::string, std::less<>> words;
    for (const std::string& word : splitText(text, " ")) {
        const std::size_t equals = word.find('=');
        // A word with no '=', or a key already seen, refuses the whole line; a value is split at
        // the first '=' only.
        if (equals == std::string::npos ||
            !words.emplace(word.substr(0, equals), word.substr(equals + 1)).second)
            return std::nullopt;
    }
    // Nine flags plus price, attribute-map and links make twelve keys. With no duplicates and each
    // of the twelve found below, no unknown key can be present.
    if (words.size() != flags.size() + 3)
        return std::nullopt;
    RunRecord record;
    const auto price = words.find("price");
    if (price == words.end() || !readPrice(price->second, record.options))
        return std::nullopt;
    for (const Flag& flag : flags) {
        const auto found = words.find(flag.key);
        if (found == words.end() || (found->second != "0" && found->second != "1"))
            return std::nullopt;
        flagOf(record, flag) = found->second == "1";
    }
    const auto map = words.find("attribute-map");
    const auto links = words.find("links");
    if (map == words.end() || links == words.end())
        return std::nullopt;
    record.attributeMapDigest = map->second;
    record.linkDigest = links->second;
    return record;
}

RunRecordDifferences runRecordDifferences(const RunRecord& recorded, const RunRecord& now) {
    RunRecordDifferences differences;
    // Prices are compared in their written form, so both ways of having no adjustment count as the
    // same.
    if (priceText(recorded.options) != priceText(now.options))
        differences.options.push_back("调整价格（上次 " + priceWords(recorded.options) + "，本次 " +
                                      priceWords(now.options) + "）");
    for (const Flag& flag : flags)
        if (flagOf(recorded, flag) != flagOf(now, flag))
            (flag.option ? differences.options : differences.settings)
                .push_back(std::string(flag.words) + "（上次 " +
                           std::string(yesOrNo(flagOf(recorded, flag))) + "，本次 " +
                           std::string(yesOrNo(flagOf(now, flag))) + "）");
    // Only digests are kept, so the entry can say that a change happened but not what changed.
    if (recorded.attributeMapDigest != now.attributeMapDigest)
        differences.settings.push_back("属性匹配表（已改动）");
    if (recorded.linkDigest != now.linkDigest)
        differences.settings.push_back("描述中超链接的处理（已改动）");
    return differences;
}

std::string packageKindWords(OutputMode mode) {
    return mode == OutputMode::Biz ? "商机助理数据包" : "淘宝助理数据包";
}

std::string runOptionsWords(const RunOptions& options) {
    std::string words = "调整价格 " + priceWords(options);
    for (const Flag& flag : flags)
        if (flag.option && options.*flag.runOption)
            words += "；" + std::string(flag.words);
    return words;
}

} // namespace caskwell
