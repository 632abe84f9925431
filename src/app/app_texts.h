/*
 * Holds the program's window captions, buttons, list columns, menu entries, dialog questions,
 * progress lines and log messages as UTF-8 string constants. They are inline so each has one
 * definition shared by every translation unit. Texts with %1 and up are templates whose numbered
 * places are filled by whoever shows them. Texts that open with two spaces and end in \r\n are
 * whole log lines. Texts that end in two spaces leave a gap before whatever is joined after them.
 */
#pragma once
// Captions and messages of the desktop program's windows. The copy job's own texts are in
// job/job_texts.h.

namespace caskwell::apptext {

// The title and versionText each spell out the version, so a new version must change both.
inline constexpr char windowTitle[] = "Caskwell V2.22";
inline constexpr char versionText[] = "版本号：V2.22";

// The header tool bar, items 1 to 7.
inline constexpr const char* toolBarCaptions[] = {"开始页面", "单个采集", "列表采集", "店铺采集",
                                                  "下载配置", "使用帮助", "退出系统"};

inline constexpr char startTab[] = "开始";
inline constexpr char collectTab[] = "采集";
inline constexpr char settingsTab[] = "配置";
inline constexpr char helpTab[] = "帮助";
inline constexpr char logTab[] = "操作记录";

inline constexpr char addressLabel[] = "商品地址：";
inline constexpr char addToList[] = "添加到列表";
inline constexpr char savePathLabel[] = "保存路径：";
inline constexpr char changeSavePath[] = "更改";
// What the save-path box shows while no package path is chosen.
inline constexpr char savePathPlaceholder[] =
    "点‘更改’可设置数据包保存位置，如不设置，默认保存在桌面！";
inline constexpr char deleteRows[] = "删除";
inline constexpr char clearList[] = "清空";
inline constexpr char importList[] = "导入列表";
inline constexpr char exportList[] = "导出列表";
inline constexpr char generate[] = "生成数据包";
inline constexpr char stop[] = "停止";
inline constexpr char pauseCaption[] = "暂停";
inline constexpr char continueCaption[] = "继续";
inline constexpr char itemCountLabel[] = "宝贝数：";

// The list view's columns: caption and width.
inline constexpr const char* columnCaptions[] = {"名称", "价格", "宝贝地址", "ID"};
// There is one width per entry of columnCaptions, in the same order, so adding a column means
// adding to both arrays.
inline constexpr int columnWidths[] = {500, 100, 50, 100};

// The list menu, in order; separators are added between the groups.
inline constexpr char menuExportList[] = "导出宝贝列表";
inline constexpr char menuOpenAddress[] = "用IE打开宝贝链接";
inline constexpr char menuSpreadsheet[] = "用EXCEL打开宝贝列表";
inline constexpr char menuCopyAddress[] = "复制宝贝地址";
inline constexpr char menuCopyTitle[] = "复制宝贝名称";
inline constexpr char menuDeleteSelected[] = "删除选中宝贝";

// The filters use the file-dialog form of a description followed by the pattern in brackets.
inline constexpr char listFileFilter[] = "宝贝列表文件(*.txt)";
inline constexpr char packageFileFilter[] = "逗号分隔符文件(*.csv)";
inline constexpr char badFileName[] = "请检查文件名是否正确！";
inline constexpr char imported[] = "已经成功导入宝贝列表！";
// Begins with \r\n, so the skipped lines start on a new line after the import message.
inline constexpr char skippedLines[] = "\r\n跳过的无效行：";
inline constexpr char importedTitle[] = "温馨提示：";
inline constexpr char exported[] = "宝贝列表已经成功导出！";
inline constexpr char nothingToExport[] = "列表中没有宝贝，没有可导出的内容！";
// The quoted names repeat three of the tool-bar captions and the addToList caption, so renaming
// any of those means editing this text too.
inline constexpr char noCollectMode[] =
    "请先点上方的“单个采集”、“列表采集”或“店铺采集”选择采集方式，再点“添加到列表”！";
inline constexpr char hintTitle[] = "提示";
inline constexpr char unwritableFile[] = "无法写入文件：";

inline constexpr char completionTitle[] = "复制完成！";
inline constexpr char completionHeading[] = "复制已经完成：";
inline constexpr char completionTotal[] = "下载总数： ";
inline constexpr char completionSucceeded[] = "成功下载： ";
inline constexpr char completionFailed[] = "下载失败： ";
inline constexpr char completionNotStarted[] = "未开始： ";
// Starts with two spaces and takes one number as %1.
inline constexpr char completionMoreFailed[] = "  另有 %1 个，见“失败宝贝”";
inline constexpr char completionNotWritten[] = "数据包写入失败，宝贝仍在列表中";

// The progress line under the operation log and the list of failed items.
inline constexpr char progressIdle[] = "就绪";
// Takes four numbers, %1 to %4; progressNotStarted starts with two spaces so it can be joined
// after this line.
inline constexpr char progressJob[] = "已完成：%1/%2  成功：%3  失败：%4";
inline constexpr char progressNotStarted[] = "  未开始：%1";
inline constexpr char progressPaused[] = "已暂停  ";
// %1: the seconds waited so far.
inline constexpr char progressSecurityCheck[] = "等待安全验证（%1 秒）  ";
inline constexpr char progressStoppedUnwritten[] = "已停止，未写入数据包  ";
inline constexpr char progressNotWritten[] = "数据包写入失败  ";
inline constexpr char jobPaused[] = "  已暂停，点“继续”接着生成数据包\r\n";
inline constexpr char jobContinued[] = "  已继续生成数据包\r\n";
inline constexpr char jobStoppedUnwritten[] = "  已停止，未写入数据包\r\n";
inline constexpr char progressCollecting[] = "正在读取…";
// Each of these two lines takes three numbers: %1 of %2 read so far, and %3 items found.
inline constexpr char progressPages[] = "已读取列表页：%1/%2  找到宝贝：%3 个";
inline constexpr char progressAddresses[] = "已读取宝贝地址：%1/%2  找到宝贝：%3 个";
inline constexpr char progressCollectionOver[] = "读取结束";
inline constexpr char progressStopped[] = "（已停止）";
// The button caption carries one number as %1.
inline constexpr char failedItemsButton[] = "失败宝贝（%1）";
inline constexpr char failedItemsTitle[] = "失败的宝贝";
// Four column captions for the list of failed items, in display order.
inline constexpr const char* failedItemsColumns[] = {"序号", "原因", "ID", "名称"};
inline constexpr char failedItemsCopy[] = "复制到剪贴板";
inline constexpr char failedItemsClose[] = "关闭";
inline constexpr char collectionStopped[] = "  已停止读取宝贝列表\r\n";
inline constexpr char pageRangeCancelled[] = "  已取消读取宝贝列表，未读取任何列表页\r\n";

// Questions and messages beyond the list commands' own.
inline constexpr char clearQuestion[] = "确定要清空列表吗？";
inline constexpr char questionConfirm[] = "确定";
inline constexpr char questionCancel[] = "取消";
inline constexpr char noAddressHandler[] = "系统中没有可以打开网页地址的程序：";
inline constexpr char noSpreadsheetHandler[] = "表格已保存，但系统中没有可以打开它的程序：";
// %1: why xdg-open did not open it, %2: the address or the file.
inline constexpr char addressNotOpened[] = "无法打开网页地址（%1）：%2";
inline constexpr char spreadsheetNotOpened[] = "表格已保存，但无法打开它（%1）：%2";
inline constexpr char spreadsheetWritten[] = "  宝贝列表已保存为表格：%1\r\n";
// Both messages start with the program's own prefix; screenshotsFailed ends in a space so that a
// folder path can follow it.
inline constexpr char screenshotsFailed[] = "caskwell: cannot save the pictures in ";
inline constexpr char homeInUse[] = "caskwell: 另一个 Caskwell 正在使用这个数据目录，但没有回应";

inline constexpr char exitTitle[] = "退出程序？";
inline constexpr char exitQuestion[] = "你是否确定退出程序！";
// Takes two numbers, %1 and %2, and is built from two adjacent literals that the compiler joins
// into one.
inline constexpr char exitDuringJob[] =
    "正在生成数据包（已完成 %1/%2 个宝贝）。退出将中止本次任务，不写入数据包；"
    "已完成的宝贝记在任务记录里，宝贝列表也会保留，下次启动后可继续生成。";
// Takes the package as %1 and a count as %2.
inline constexpr char goingOnWithJob[] = "  将继续未完成的数据包：%1（已完成 %2 个宝贝）\r\n";
inline constexpr char workListRestored[] = "  已恢复上次的宝贝列表：%1 个宝贝\r\n";
inline constexpr char workListUnreadable[] = "  上次的宝贝列表无法恢复：%1\r\n";
inline constexpr char workListNotKept[] = "  宝贝列表无法保存，退出后将丢失：%1\r\n";
// A space sits between the two characters of each exit button caption, unlike questionConfirm and
// questionCancel.
inline constexpr char exitConfirm[] = "确 定";
inline constexpr char exitCancel[] = "取 消";
inline constexpr char trayMenuTitle[] = "系统菜单";
inline constexpr char trayShow[] = "显示主窗口";
inline constexpr char trayExit[] = "退出程序";

inline constexpr char loginTitle[] = "浏览器（生成数据包前，登陆一下，可以自动匹配属性）";
// The note's first line is shown only on a page of a configured marketplace host.
inline constexpr char loginNoteOfficial[] = "1.请勿担心安全问题，本页面是阿里官网网页！";
inline constexpr char loginNote[] = "2.如果担心安全问题，建议使用小号或子账号登陆。\n"
                                    "3.登陆成功后，关闭该窗口即可！";
inline constexpr char browserBack[] = "后退";
inline constexpr char browserReload[] = "刷新";
// The three page-security captions: https with a verified certificate, https with an unverified
// one, and plain http.
inline constexpr char pageVerified[] = "https，证书已验证";
inline constexpr char pageNotVerified[] = "https，证书未通过验证";
inline constexpr char pagePlain[] = "http，未加密";
// %1: the cap, or pageRateNone.
inline constexpr char pageRate[] = "每秒最多请求页面数：%1（services.ini 的 [PACING] "
                                   "page_per_second，对每个1688页面服务器分别计算）";
inline constexpr char pageRateNone[] = "不限";
inline constexpr char securityCheckTitle[] = "需要通过安全验证";
inline constexpr char securityCheckNotice[] =
    "1688 要求安全验证，复制正在等待。请在打开的浏览器窗口中完成验证。";
inline constexpr char securityCheckNote[] =
    "复制正在等待 1688 的安全验证：请在下面的页面中完成验证（拖动滑块或输入验证码）。"
    "验证通过后复制自动继续，不用点暂停或继续；这个窗口可以留着。";
inline constexpr char securityCheckPassedNote[] =
    "安全验证已通过，复制已继续。这个窗口可以关闭了。";

} // namespace caskwell::apptext
