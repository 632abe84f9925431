#pragma once
// Texts of listing collection that both hosts show. Log texts go after the log time and carry
// their own line end.

#include <string_view>

namespace caskwell::collecttext {

// These four are followed by addressNamed and the address.
inline constexpr std::string_view itemNotFound = "  地址输入不正确，未识别到宝贝！";
inline constexpr std::string_view listAddressWrong = "  分类地址输入不正确，未识别到宝贝！";
inline constexpr std::string_view listPageEmpty = "  店铺地址输入不正确，未识别到宝贝！1";
inline constexpr std::string_view shopAddressWrong = "  店铺地址输入不正确，未识别到宝贝！";
inline constexpr std::string_view addressNamed = "地址：";
inline constexpr std::string_view blankLine = "（空行）"; // in place of the address
inline constexpr std::string_view nothingInCategory = "  该分类未识别到宝贝！\r\n";
// A download that failed, before the words of its outcome (they name the address).
inline constexpr std::string_view pageNotRead = "  未能读取页面，";

// The address box.
inline constexpr std::string_view itemPrompt = "请输入宝贝地址";
inline constexpr std::string_view listPrompt = "请输入列表地址";
inline constexpr std::string_view shopPrompt = "请输入店铺地址";
inline constexpr std::string_view singleItemPlaceholder =
    "请粘贴宝贝地址，双击可粘贴多个宝贝地址！";
inline constexpr std::string_view pastedPlaceholder = "已粘贴多行地址";

// The page-range window.
inline constexpr std::string_view rangeTitle = "待列出宝贝数量太多！";
inline constexpr std::string_view rangeExplanation =
    "一次性列出宝贝太多有可能引起阿里锁定IP！请输入本次列出的宝贝的起始和结尾页码！建议间隔不超过"
    "35页！";
inline constexpr std::string_view rangeFromLabel = "从";
inline constexpr std::string_view rangeToLabel = "至";
inline constexpr std::string_view rangeConfirm = "确定";
inline constexpr std::string_view rangeOutOfBounds = "起始页或结束页输入有误！请修改！";
inline constexpr std::string_view rangeTooWide = "超始页大于结束页或间隔大于35页！请修改！";

// The multi-address window.
inline constexpr std::string_view pasteTitle = "请按照提示输入";
inline constexpr std::string_view pasteInstruction = "请输入宝贝连接,每行一个，必须要加http://";
inline constexpr std::string_view pasteExamplePrefix = "如：";
inline constexpr std::string_view pasteExamplePath = "/offer/888888888888.html";
inline constexpr std::string_view pasteConfirm = "确定保存";
inline constexpr std::string_view pasteCancel = "取消退出";

} // namespace caskwell::collecttext
