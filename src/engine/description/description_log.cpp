/*
 * Builds the description phase's operation-log lines for an item task. Each line joins the log
 * time, the worker label, the item's position as number/count and a fixed message. The picture
 * lines put a space after the time and end with the picture's index/count.
 */
#include "engine/description/description_log.h"

#include "text/log_time.h"

namespace caskwell {

namespace {

// Gives "3/120" for itemNumber 3 of itemCount 120.
std::string itemOf(const ItemTask& task) {
    return std::to_string(task.itemNumber) + "/" + std::to_string(task.itemCount);
}

std::string workerOf(const ItemTask& task) {
    return "线程：" + std::to_string(task.workerNumber);
}

// The line's "\r\n" is added here, so each picture line ends with its counter rather than with its
// own text.
std::string pictureOf(int index, int count) {
    return std::to_string(index) + "/" + std::to_string(count) + "\r\n";
}

} // namespace

std::string basicInformationDoneLine(const ItemTask& task) {
    return logTime() + workerOf(task) + "  获取成功 第：" + itemOf(task) +
           " 个宝贝   基本信息！\r\n";
}

std::string descriptionStartLine(const ItemTask& task) {
    return logTime() + workerOf(task) + "  开始获取 第：" + itemOf(task) +
           "  个宝贝   描述信息！\r\n";
}

std::string descriptionDoneLine(const ItemTask& task) {
    return logTime() + workerOf(task) + "  成功获取 第：" + itemOf(task) +
           "  个宝贝   描述信息！\r\n";
}

std::string pictureDownloadLine(const ItemTask& task, int index, int count) {
    return logTime() + " " + workerOf(task) + "  正在下载第:" + itemOf(task) + " 个宝贝 描述图片 " +
           pictureOf(index, count);
}

std::string pictureRetryLine(const ItemTask& task, int index, int count) {
    return logTime() + " " + workerOf(task) + "  第:" + itemOf(task) +
           " 个宝贝 描述图片 字节集为0 正在重新下载 " + pictureOf(index, count);
}

std::string pictureDroppedLine(const ItemTask& task, int index, int count) {
    return logTime() + " " + workerOf(task) + "  第:" + itemOf(task) +
           " 个宝贝 描述图片 字节集为0 重新下载失败===已经删除图片 " + pictureOf(index, count);
}

} // namespace caskwell
