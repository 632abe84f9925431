#pragma once
// Collection against the sample marketplace in this process, over real sockets: a host that
// records what the collector tells it, and the addresses of the sample shops.

#include "collect/collect_host.h"
#include "collect/listing_collector.h"
#include "market/sample_services.h"
#include "result/outcome_words.h"
#include "support/market_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell::testing {

class RecordingCollectHost : public CollectHost {
public:
    void appendLog(const std::string& text) override { log.push_back(text); }
    void setItemCount(std::size_t count) override { itemCount = count; }
    std::optional<PageRange> askPageRange(int pageCount) override {
        askedPageCounts.push_back(pageCount);
        return rangeAnswer;
    }
    void processEvents() override { ++eventRounds; }
    void showProgress(const CollectProgress& told) override {
        progress.push_back(told);
        if (onProgress)
            onProgress(told);
    }

    // The log lines without the log time they start with, which is checked on the way.
    std::vector<std::string> logTexts() const {
        std::vector<std::string> texts;
        for (const std::string& line : log) {
            const std::size_t end = line.find(' ');
            const std::string time = line.substr(0, end);
            EXPECT_TRUE(time.find("年") != std::string::npos &&
                        time.find("日") != std::string::npos)
                << line;
            texts.push_back(end == std::string::npos ? line : line.substr(end));
        }
        return texts;
    }

    std::vector<std::string> log;
    std::size_t itemCount = 0;
    std::vector<int> askedPageCounts;
    std::optional<PageRange> rangeAnswer;
    int eventRounds = 0;
    std::vector<CollectProgress> progress;
    std::function<void(const CollectProgress&)> onProgress;
};

class CollectorTest : public MarketTest {
protected:
    // An address on the sample shop `name`: its host name is "<name>.localhost".
    static std::string shop(const std::string& name, const std::string& path = "/") {
        return "http://" + shopHost(name) + path;
    }
    static std::string shopHost(const std::string& name) {
        return name + ".localhost:" + std::to_string(market->httpPort());
    }
    // The address a sample shop's list gives an item.
    static std::string itemAddress(const std::string& offerId) {
        return http("/offer/" + offerId + ".html");
    }

    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const ItemEntry& entry : list.entries())
            out.push_back(entry.title);
        return out;
    }

    ItemList list;
    RecordingCollectHost host;
    ServiceHosts hosts = market::sampleServiceHosts(*market);
    WebClient web{limits};
    ListingCollector collector{list, host, hosts, web};
};

// The log texts of collection, after the log time.
inline std::string foundLine(const std::string& count) {
    return "  共搜索到：" + count + " 个商品\r\n";
}
inline std::string pagesLine(const std::string& pages) {
    return "  宝贝页码从第 1 页到第  " + pages + "  页下载，总页码数是 " + pages + " 页！\r\n";
}
inline std::string readingLine(int page, int lastPage) {
    return "  线程：1  正在读取宝贝列表 第：  " + std::to_string(page) + " /" +
           std::to_string(lastPage) + " 页\r\n";
}
inline std::string readLine(std::size_t rows) {
    return "  线程：1  读取成功，成功提取了：  " + std::to_string(rows) + "  个宝贝\r\n";
}
inline std::string doneLine(std::size_t rows) {
    return "  宝贝下载完成 【共提取了：  " + std::to_string(rows) + "  个宝贝】\r\n";
}

// A line that names the address it is about, after one of the "未识别到宝贝！" texts.
inline std::string namedLine(std::string_view text, const std::string& address) {
    return std::string(text) + "地址：" + address + "\r\n";
}
// A download of `address` that failed as `kind`.
inline std::string notReadLine(OutcomeKind kind, const std::string& address) {
    return "  未能读取页面，" + outcomeWords(outcomeOf(kind, address)) + "\r\n";
}
inline std::string skippedLine(std::size_t count) {
    return "  已跳过 " + std::to_string(count) + " 个列表中已有的宝贝\r\n";
}

// The titles a sample shop's list shows on pages `first` to `last`: "<shop> <list> 第p页第i件".
inline std::vector<std::string> listTitles(const std::string& shop, const std::string& list,
                                           int first, int last, int perPage) {
    std::vector<std::string> titles;
    for (int p = first; p <= last; ++p)
        for (int i = 1; i <= perPage; ++i)
            titles.push_back(shop + " " + list + " 第" + std::to_string(p) + "页第" +
                             std::to_string(i) + "件");
    return titles;
}

} // namespace caskwell::testing
