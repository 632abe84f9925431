#include "engine/item/item_page.h"

#include "text/gbk_codec.h"
#include "text/log_time.h"
#include "text/text_search.h"
#include "web/sliced_wait.h"

namespace caskwell {

namespace {

// False when the job was stopped during the pause.
bool pauseBeforeRetry(JobServices& job) {
    return waitInSlices(securityCheckPause, [&job] { return job.proceed(); });
}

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
    work.pageText.clear();
    if (!address.empty())
        if (Outcome outcome = download(); !outcome)
            return outcome;
    // Without a security-check host there is nothing to recognise (and an empty name would be
    // found in every page).
    const std::string& checkHost = env.hosts.securityCheckHost;
    while (!checkHost.empty() && contains(work.pageText, checkHost)) {
        job.appendLog(workerPrefix(work.task) +
                      "  ！！！请先点暂停，然后点IE图标打开登陆窗口输入验证码！输入后，关闭窗口，"
                      "并点继续！\r\n");
        if (!pauseBeforeRetry(job)) {
            work.pageText.clear();
            return outcomeOf(OutcomeKind::Stopped);
        }
        if (Outcome outcome = download(); !outcome)
            return outcome;
    }
    job.appendLog(workerPrefix(work.task) + "  开始获取 第：" +
                  std::to_string(work.task.itemNumber) + "/" + std::to_string(work.task.itemCount) +
                  " 个宝贝   基本信息！\r\n");
    work.record.item_weight.clear();
    work.record.picture.clear();
    work.record.wireless_desc.clear();
    return work.pageText.empty() ? outcomeOf(OutcomeKind::ItemPageNotRead) : Outcome{};
}

} // namespace caskwell
