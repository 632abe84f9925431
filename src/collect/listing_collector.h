#pragma once
// "添加到列表": turns what the user put into the address box into rows of the work list, by the
// collect mode: single item pages, a category or search list of a shop, or a whole shop.

#include "collect/collect_host.h"
#include "collect/collect_state.h"
#include "config/service_hosts.h"
#include "job/item_list.h"
#include "rules/page_rules.h"
#include "web/web.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace caskwell {

class ListingCollector {
public:
    // `list`, `host`, `hosts` and `web` (what the pages are read through) must outlive the
    // collector.
    ListingCollector(ItemList& list, CollectHost& host, const ServiceHosts& hosts, Web& web);

    // The page rules the pages are read with; the shipped ones unless set.
    void setRules(std::shared_ptr<const PageRules> rules) { rules_ = std::move(rules); }

    CollectMode mode() const { return mode_; }
    void setMode(CollectMode mode) { mode_ = mode; }

    // The addresses of the multi-address window, one a line, kept between commands.
    const std::string& pastedLines() const { return pastedLines_; }
    void setPastedLines(std::string lines) { pastedLines_ = std::move(lines); }

    const CrawlState& crawlState() const { return state_; }

    // Collects what `addressBox` names in the current mode, appending rows at the end of the
    // list; an item whose offer id the list already holds is skipped, and the log says how many
    // were. Every outcome is logged, a failure with the address and its reason. In single-item
    // mode the box text "已粘贴多行地址" stands for the pasted lines. Once the calling thread's
    // request gate is cancelled, nothing more is read or logged.
    void addToList(std::string_view addressBox);

    // Reads the list pages after crawlState().pagesDone up to its lastPage, logging with
    // `workerNumber`.
    void crawlPages(int workerNumber);

private:
    void collectItems(std::string_view addressBox);
    void collectList(std::string_view address);
    void collectShop(std::string_view address);
    void readPages(const std::string& pageCount);
    // Appends `entry` unless the list holds its offer id already; whether it did.
    bool appendNew(ItemEntry entry);
    // Rows added since this collection began.
    std::size_t itemsFound() const;
    void log(std::string_view text);

    ItemList& list_;
    CollectHost& host_;
    const ServiceHosts& hosts_;
    Web& web_;
    std::shared_ptr<const PageRules> rules_ = shippedRules();
    CollectMode mode_ = CollectMode::None;
    std::string pastedLines_;
    CrawlState state_;
    std::size_t rowsAtStart_ = 0;
    std::unordered_set<std::string> offerIds_; // of the list's rows, for the duplicate test
    std::size_t skipped_ = 0;                  // items of this collection the list held
};

} // namespace caskwell
