#include "collect/listing_collector.h"

#include "collect/collect_texts.h"
#include "collect/first_page.h"
#include "collect/list_address.h"
#include "collect/list_page.h"
#include "collect/pasted_lines.h"
#include "result/outcome_words.h"
#include "text/gbk_codec.h"
#include "text/log_time.h"
#include "text/text_split.h"
#include "web/request_gate.h"

namespace caskwell {

namespace {

// Whether the thread's work was stopped: a stopped collection reads nothing more.
bool stopped() {
    const RequestGate* gate = currentRequestGate();
    return gate && gate->cancelled();
}

// A download that failed: its words name the address and the reason.
std::string notReadLine(const Download& download) {
    return std::string(collecttext::pageNotRead) + outcomeWords(download.outcome) + "\r\n";
}

// A text that ends with "！" followed by the address it is about.
std::string namedLine(std::string_view text, std::string_view address) {
    return std::string(text) + std::string(collecttext::addressNamed) + std::string(address) +
           "\r\n";
}

} // namespace

ListingCollector::ListingCollector(ItemList& list, CollectHost& host, const ServiceHosts& hosts,
                                   Web& web)
    : list_(list), host_(host), hosts_(hosts), web_(web) {}

void ListingCollector::addToList(std::string_view addressBox) {
    if (trimText(addressBox).empty())
        return;
    rowsAtStart_ = list_.size();
    skipped_ = 0;
    offerIds_.clear();
    for (const ItemEntry& entry : list_.entries())
        if (!entry.offerId.empty())
            offerIds_.insert(entry.offerId);
    state_.listKind = ListKind::None;
    state_.listKey.clear();
    switch (mode_) {
    case CollectMode::SingleItem:
        collectItems(addressBox);
        break;
    case CollectMode::List:
        collectList(addressBox);
        break;
    case CollectMode::Shop:
        collectShop(addressBox);
        break;
    case CollectMode::None:
        break;
    }
    if (skipped_ > 0 && !stopped())
        log("  已跳过 " + std::to_string(skipped_) + " 个列表中已有的宝贝\r\n");
}

bool ListingCollector::appendNew(ItemEntry entry) {
    if (!entry.offerId.empty() && !offerIds_.insert(entry.offerId).second) {
        ++skipped_;
        return false;
    }
    list_.append(std::move(entry));
    return true;
}

void ListingCollector::collectItems(std::string_view addressBox) {
    if (addressBox != collecttext::pastedPlaceholder)
        pastedLines_ = addressBox;
    const auto addresses = pastedAddresses(pastedLines_);
    CollectProgress progress{CollectProgress::Unit::Addresses, 0,
                             static_cast<int>(addresses.size()), 0};
    host_.showProgress(progress);
    for (const std::string& address : addresses) {
        if (stopped())
            return;
        if (address.empty()) {
            // Nothing to download: the line was blank.
            ++progress.done;
            log(namedLine(collecttext::itemNotFound, collecttext::blankLine));
            host_.showProgress(progress);
            continue;
        }
        Download download = web_.page(address);
        if (download.body.empty() && !stopped()) {
            // The first failure is the one told when the second try brings nothing either.
            Download second = web_.pageAgain(address);
            if (!second.body.empty() || download.ok())
                download = std::move(second);
        }
        if (stopped())
            return;
        ++progress.done;
        const std::string page = pageText(download.body);
        std::string offerId = (*rules_)[RuleId::itemOfferId].value(page);
        if (isOfferId(offerId)) {
            std::string title = (*rules_)[RuleId::itemPageTitle].value(page);
            if (title.empty())
                title = (*rules_)[RuleId::itemPageTitleSpaced].value(page);
            if (!trimText(title).empty()) {
                if (appendNew({std::move(title), {}, address, std::move(offerId)}))
                    host_.setItemCount(list_.size());
                progress.itemsFound = itemsFound();
                host_.showProgress(progress);
                continue;
            }
        }
        log(download.ok() ? namedLine(collecttext::itemNotFound, address) : notReadLine(download));
        host_.showProgress(progress);
    }
}

void ListingCollector::collectList(std::string_view address) {
    ListAddress list = recogniseListAddress(address);
    state_.listKind = list.kind;
    state_.listKey = std::move(list.key);
    if (state_.listKey.empty()) {
        log(namedLine(collecttext::listAddressWrong, address));
        return;
    }
    const Download download = web_.page(address);
    if (stopped())
        return;
    const std::string page = pageText(download.body);
    if (page.empty()) {
        log(download.ok() ? namedLine(collecttext::listPageEmpty, address) : notReadLine(download));
        return;
    }
    state_.shopHost = addressHost(address);
    const FirstPageCounts counts = listFirstPageCounts(*rules_, page);
    log("  共搜索到：" + counts.itemCount + " 个商品\r\n");
    if (counts.empty) {
        log(collecttext::nothingInCategory);
        return;
    }
    readPages(counts.pageCount);
}

void ListingCollector::collectShop(std::string_view address) {
    state_.shopHost = addressHost(address);
    const std::string& host = state_.shopHost;
    if (host.empty() || host == hosts_.itemDetailHost || host == hosts_.tmallDetailHost) {
        log(namedLine(collecttext::shopAddressWrong, address));
        return;
    }
    const Download download = web_.page("http://" + host + "/page/offerlist.htm");
    if (stopped())
        return;
    const std::string page = pageText(download.body);
    if (page.empty()) {
        log(download.ok() ? namedLine(collecttext::shopAddressWrong, address)
                          : notReadLine(download));
        return;
    }
    const FirstPageCounts counts = shopFirstPageCounts(*rules_, page);
    log("  共搜索到：" + counts.itemCount + " 个商品\r\n");
    if (counts.empty) {
        log(collecttext::nothingInCategory);
        return;
    }
    readPages(counts.pageCount);
}

void ListingCollector::readPages(const std::string& pageCount) {
    log("  宝贝页码从第 1 页到第  " + pageCount + "  页下载，总页码数是 " + pageCount +
        " 页！\r\n");
    state_.lastPage = readPageNumber(pageCount);
    state_.pagesDone = 0;
    if (needsPageRange(state_.lastPage)) {
        const std::optional<PageRange> range = host_.askPageRange(state_.lastPage);
        if (!range || !pageRangeError(state_.lastPage, *range).empty())
            return;
        state_.lastPage = range->last;
        state_.pagesDone = range->first - 1;
    }
    crawlPages(1);
}

void ListingCollector::crawlPages(int workerNumber) {
    const ListPageReader reader(*rules_);
    const std::string worker = "  线程：" + std::to_string(workerNumber);
    const int startedAt = state_.pagesDone;
    CollectProgress progress{CollectProgress::Unit::Pages, 0, state_.lastPage - startedAt,
                             itemsFound()};
    host_.showProgress(progress);
    while (state_.pagesDone < state_.lastPage) {
        if (stopped())
            return;
        const int pageNumber = ++state_.pagesDone;
        const Download download = web_.page(listPageAddress(mode_, state_, pageNumber));
        if (stopped())
            return;
        const std::string page = pageText(download.body);
        host_.processEvents();
        log(worker + "  正在读取宝贝列表 第：  " + std::to_string(pageNumber) + " /" +
            std::to_string(state_.lastPage) + " 页\r\n");
        for (ItemEntry& entry : reader.read(page)) {
            appendNew(std::move(entry));
            host_.processEvents();
        }
        const std::size_t rows = list_.size();
        if (download.ok())
            log(worker + "  读取成功，成功提取了：  " + std::to_string(rows) + "  个宝贝\r\n");
        else
            log(worker + notReadLine(download));
        host_.setItemCount(rows);
        progress.done = state_.pagesDone - startedAt;
        progress.itemsFound = itemsFound();
        host_.showProgress(progress);
        if (state_.pagesDone == state_.lastPage)
            log("  宝贝下载完成 【共提取了：  " + std::to_string(rows) + "  个宝贝】\r\n");
        host_.processEvents();
    }
}

std::size_t ListingCollector::itemsFound() const {
    const std::size_t rows = list_.size();
    return rows > rowsAtStart_ ? rows - rowsAtStart_ : 0;
}

void ListingCollector::log(std::string_view text) {
    host_.appendLog(logTime() + std::string(text));
}

} // namespace caskwell
