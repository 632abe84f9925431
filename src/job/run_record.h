#pragma once
// What decides a job's rows besides its items, as its journal records it: the run options (the
// wizard's choices or the flags), the settings that shape a row, and digests of the attribute
// map and of the link settings. A job resumed with other ones would write a package whose rows
// were made two ways.

#include "config/run_options.h"
#include "config/settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

struct RunRecord {
    RunOptions options;
    bool descriptionImages = false;   // "下载描述图片"
    bool mobileDescription = false;   // "自动生成手机详情"
    bool saleValueConversion = false; // "自定义销售属性自动转标准属性"
    std::string attributeMapDigest;   // MD5 of the attribute map's text
    std::string linkDigest;           // MD5 of the link handling and the replacement link

    bool operator==(const RunRecord&) const = default;
};

RunRecord runRecordOf(const RunOptions& options, const Settings& settings);

// The record as one line of "key=value" words, without a line end; and read back (nothing when
// a word is missing or not ours).
std::string runRecordText(const RunRecord& record);
std::optional<RunRecord> readRunRecordText(std::string_view text);

// How a resumed job's record differs from the one in force, in the user's words: one entry per
// run option ("调整价格（上次 mul:2，本次 不调整）") and per setting that differs.
struct RunRecordDifferences {
    std::vector<std::string> options;
    std::vector<std::string> settings;
    bool empty() const { return options.empty() && settings.empty(); }
};
RunRecordDifferences runRecordDifferences(const RunRecord& recorded, const RunRecord& now);

// "淘宝助理数据包" or "商机助理数据包".
std::string packageKindWords(OutputMode mode);

// The run options in words, for the log of a job resumed with the recorded ones.
std::string runOptionsWords(const RunOptions& options);

} // namespace caskwell
