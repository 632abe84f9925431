/*
 * Turns an Outcome into the text shown to the owner: the kind's words from a fixed table, then a
 * detail in full-width brackets for the kinds that carry one, then the address after a full-width
 * colon.
 */
#include "result/outcome_words.h"

#include <array>
#include <cerrno>
#include <utility>

namespace caskwell {

namespace {

// One entry per OutcomeKind, found by linear search; a kind left out of the table reads as the
// fallback words in outcomeKindWords.
constexpr std::array<std::pair<OutcomeKind, std::string_view>, 19> kindWords{{
    {OutcomeKind::Done, "完成"},
    {OutcomeKind::NoConnection, "无法连接服务器"},
    {OutcomeKind::TimedOut, "下载超时"},
    {OutcomeKind::CutBody, "下载中断，内容不完整"},
    {OutcomeKind::NotHttp, "服务器的回答不是网页回答（HTTP）"},
    {OutcomeKind::ServerError, "服务器错误"},
    {OutcomeKind::TooLarge, "下载超过大小上限"},
    {OutcomeKind::UnpacksTooLarge, "解压后超过大小上限"},
    {OutcomeKind::DowngradeRefused, "拒绝从加密连接（https）转到不加密连接（http）"},
    {OutcomeKind::NotPicture, "图片不是图片文件"},
    {OutcomeKind::PictureNotWhole, "图片不完整"},
    {OutcomeKind::NotWritten, "文件无法写入磁盘"},
    {OutcomeKind::ItemPageNotRead, "宝贝页面下载失败"},
    {OutcomeKind::PageRuleNotFound, "页面规则没有找到内容"},
    {OutcomeKind::NoTitle, "宝贝页面中没有找到标题"},
    {OutcomeKind::TitleCleanedAway, "标题清理后为空"},
    {OutcomeKind::SecurityCheck, "宝贝页面需要先通过安全验证"},
    {OutcomeKind::NoRow, "没有生成数据包内容"},
    {OutcomeKind::Stopped, "已停止"},
}};

// A size limit as the settings state it: whole megabytes where it is one, else bytes.
std::string sizeWords(std::uint64_t bytes) {
    constexpr std::uint64_t megabyte = 1u << 20;
    // 5242880 bytes gives "5 MB"; 1500000, not a whole number of megabytes, is stated in bytes, as
    // is anything under one megabyte.
    if (bytes >= megabyte && bytes % megabyte == 0)
        return std::to_string(bytes / megabyte) + " MB";
    return std::to_string(bytes) + " 字节";
}

// Why a write failed, for the errors a full or locked disk gives; the system's number else.
std::string systemErrorWords(const std::error_code& error) {
    // Only the generic and system categories are read as errno numbers; an error of any other
    // category goes straight to the numbered fallback.
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        switch (error.value()) {
        case ENOSPC:
        case EDQUOT:
            return "磁盘已满";
        case EACCES:
        case EPERM:
            return "没有写入权限";
        case EROFS:
            return "磁盘只读";
        case ENOENT:
        case ENOTDIR:
            return "文件夹不存在";
        case EIO:
            return "磁盘读写错误";
        default:
            break;
        }
    return "系统错误 " + std::to_string(error.value());
}

// The part in full-width brackets after the kind's words, if the kind has one.
std::string bracketDetail(const Outcome& outcome) {
    switch (outcome.kind) {
    case OutcomeKind::ServerError:
        // A zero status or size counts as not recorded, and an empty detail leaves the brackets
        // out entirely.
        return outcome.status > 0 ? "HTTP " + std::to_string(outcome.status) : std::string();
    case OutcomeKind::TooLarge:
    case OutcomeKind::UnpacksTooLarge:
        return outcome.size > 0 ? sizeWords(outcome.size) : std::string();
    case OutcomeKind::NotWritten:
        return outcome.systemError ? systemErrorWords(outcome.systemError) : std::string();
    case OutcomeKind::PageRuleNotFound:
        return outcome.rule;
    default:
        return {};
    }
}

} // namespace

std::string_view outcomeKindWords(OutcomeKind kind) {
    for (const auto& [each, words] : kindWords)
        if (each == kind)
            return words;
    return "未知结果";
}

std::string outcomeWords(const Outcome& outcome) {
    std::string words(outcomeKindWords(outcome.kind));
    // A ServerError with status 503 about an address reads as the kind's words, then "（HTTP 503）",
    // then "：" and the address.
    if (const std::string detail = bracketDetail(outcome); !detail.empty())
        words += "（" + detail + "）";
    if (!outcome.address.empty())
        words += "：" + outcome.address;
    return words;
}

} // namespace caskwell
