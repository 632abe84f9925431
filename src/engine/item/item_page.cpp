/*
 * Fetches the item's page and holds the worker there while the page is the security check. Each
 * pass reports the sighting to the job, waits on the job and downloads the page again. The loop
 * ends only on a page without the check, a stop or a failed download, and after any wait the job
 * is told the check was passed.
 */
#include "engine/item/item_page.h"

#include "engine/item/security_check_page.h"
#include "text/gbk_codec.h"
#include "text/log_time.h"

namespace caskwell {

namespace {

std::string workerPrefix(const ItemTask& task) {
    return logTime() + "线程：" + std::to_string(task.workerNumber);
}

} // namespace

std::string itemPageAddress(const ServiceHosts& hosts, std::string_view offerId) {
    if (hosts.itemDetailHost.empty())
        return {};
    return "https://" + hosts.itemDetailHost + "/offer/" + std::string(offerId) + ".html";
}

Outcome fetchItemPage(JobServices& job, const RunContext& env, ItemWork& work) {
    const std::string address = itemPageAddress(env.hosts, work.task.offerId);
    const auto download = [&] {
        Download page = env.web->page(address);
        work.pageText = pageText(page.body);
        return page.outcome;
    };
    // Cleared first, so a page left over from the previous item never counts when the address is
    // empty.
    work.pageText.clear();
    if (!address.empty())
        if (Outcome outcome = download(); !outcome)
            return outcome;
    bool waited = false;
    while (namesSecurityCheck(env.hosts, work.pageText)) {
        if (job.meetSecurityCheck(securityCheckSight(env.hosts, address, work.pageText)))
            job.appendLog(workerPrefix(work.task) +
                          "  ！！！请先点暂停，然后点浏览器按钮打开登陆窗口输入验证码！输入后，"
                          "关闭窗口，并点继续！\r\n");
        if (!job.awaitSecurityCheck()) {
            work.pageText.clear();
            return outcomeOf(OutcomeKind::Stopped);
        }
        waited = true;
        if (Outcome outcome = download(); !outcome)
            return outcome;
    }
    if (waited)
        job.securityCheckPassed();
    job.appendLog(workerPrefix(work.task) + "  开始获取 第：" +
                  std::to_string(work.task.itemNumber) + "/" + std::to_string(work.task.itemCount) +
                  " 个宝贝   基本信息！\r\n");
    // These fields are emptied here for every item, so the item's later phases start from empty
    // fields rather than the previous item's values.
    work.record.item_weight.clear();
    work.record.picture.clear();
    work.record.wireless_desc.clear();
    return work.pageText.empty() ? outcomeOf(OutcomeKind::ItemPageNotRead) : Outcome{};
}

} // namespace caskwell
