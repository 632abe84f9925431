#include "engine/catalogue/category_search.h"

#include "engine/catalogue/category_name_table.h"
#include "engine/engine_environment.h"
#include "engine/item_work.h"
#include "text/gbk_codec.h"
#include "text/numbers.h"
#include "text/text_search.h"
#include "web/fetch.h"

namespace caskwell {

namespace {

bool allDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string searchOnce(std::string_view keyword, std::string_view uploadHost,
                       const Downloader& download) {
    return categoryIdFromReply(pageText(download(categorySearchAddress(uploadHost, keyword))));
}

} // namespace

std::string categorySearchAddress(std::string_view uploadHost, std::string_view keyword) {
    return "https://" + std::string(uploadHost) +
           "/auction/json/get_category.htm?isB2CSeller=false&is3CSeller=false&"
           "isSynergicSeller=false&isAliMall=false&isFinancingSeller=false&_input_charset="
           "gb2312&keyword=" +
           percentEncode(keyword);
}

std::string categoryIdFromReply(std::string_view replyText) {
    std::string cid = textBetween(replyText, "sid#引号:#引号", "\"");
    return allDigits(cid) ? cid : std::string();
}

std::string findCategoryId(std::string_view title, std::string_view categoryName,
                           std::string_view uploadHost, const Downloader& download) {
    if (uploadHost.empty())
        return {};
    const std::string withTitle =
        replaceAll(std::string(title) + std::string(categoryName), "%", "");
    std::string cid = searchOnce(withTitle, uploadHost, download);
    if (cid.empty())
        cid = searchOnce(categoryName, uploadHost, download);
    if (cid.empty())
        cid = searchOnce(textBefore(categoryName, "、"), uploadHost, download);
    return cid;
}

void searchCategory(JobServices& job, const EngineEnvironment& env, ItemWork& work) {
    if (!job.proceed())
        return;
    const std::string categoryName =
        env.categories == nullptr ? std::string() : env.categories->nameOf(work.categoryId);
    work.record.cid = findCategoryId(work.record.title, categoryName, env.hosts.taobaoUploadHost,
                                     [](std::string_view url) { return fetch(url); });
}

} // namespace caskwell
