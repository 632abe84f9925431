/*
 * Fixed message and dialog-title texts of the copy job, held as string views with no logic of
 * their own; the hosts pair a message with one of the titles when they show it.
 */
#pragma once
// Texts of the copy job that both hosts show.

#include <string_view>

namespace caskwell::jobtext {

inline constexpr std::string_view hintTitle = "提示";
inline constexpr std::string_view emptyList =
    "请先粘贴待采集的宝贝链接在地址栏，并点添加到列表后，再点生成数据包！";
inline constexpr std::string_view tooManyRows =
    "每次采集数量不超过1000个，如超过，请按帮助拆分为几次分别采集！";
// Texts that span several lines break them with "\r\n".
inline constexpr std::string_view loginPrompt =
    "采集1688宝贝生成数据包时：\r\n"
    "请先登陆一下阿里网站，可用任意阿里或淘宝账号登陆\r\n"
    "点确定后弹出登陆窗口！";
inline constexpr std::string_view loginPromptTitle = "注意：登陆才能匹配属性！不登陆采集无属性";
inline constexpr std::string_view stopTitle = "是否将已完成的宝贝生成数据包！";
inline constexpr std::string_view stopQuestion =
    "点< 是 >---中止并将已完成的宝贝生成数据包！\r\n\r\n"
    "点< 否 >---直接中止！\r\n\r\n"
    "点<取消>---不中止返回继续处理！";
inline constexpr std::string_view noSavePath = "请先点‘更改’设置数据包的保存位置！";
inline constexpr std::string_view folderNotCreatable = "无法创建数据包的保存文件夹：";
inline constexpr std::string_view packageExists = "数据包已存在：";
inline constexpr std::string_view resumeOptionsDiffer =
    "上次未完成的任务与本次的选项不同，不能继续：\r\n";
inline constexpr std::string_view resumeOptionsHint =
    "请用上次的选项继续，或放弃上次的任务重新开始。";
inline constexpr std::string_view imageFolderNotCreatable = "无法创建数据包的图片文件夹：";
inline constexpr std::string_view imageFolderNotWritable = "数据包的图片文件夹不能写入：";
inline constexpr std::string_view folderNotWritable = "数据包的保存文件夹不能写入：";

} // namespace caskwell::jobtext
