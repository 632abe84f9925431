/*
 * Asks the upload host's category search for an item's cid. It tries up to three keywords built
 * from the title and the wholesale category name. A reply is reduced to a digit-only id through
 * the catalogueCategoryId rule. The first keyword that finds an id, or the first failed download,
 * ends the search. searchCategory writes the result into the item's record.
 */
#include "engine/catalogue/category_search.h"

#include "engine/catalogue/category_name_table.h"
#include "engine/item_work.h"
#include "engine/run_context.h"
#include "text/gbk_codec.h"
#include "text/numbers.h"
#include "text/text_search.h"

namespace caskwell {

namespace {

// An empty string passes too, because find_first_not_of finds nothing in it.
bool allDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

FoundCategory searchOnce(const PageRules& rules, std::string_view keyword,
                         std::string_view uploadHost, Web& web) {
    // A failed download gives an empty cid carrying the failure, and findCategoryId stops on that
    // failure.
    Download reply = web.page(categorySearchAddress(uploadHost, keyword));
    if (!reply.ok())
        return {{}, std::move(reply.outcome)};
    return {categoryIdFromReply(rules, pageText(reply.body)), {}};
}

} // namespace

std::string categorySearchAddress(std::string_view uploadHost, std::string_view keyword) {
    return "https://" + std::string(uploadHost) +
           "/auction/json/get_category.htm?isB2CSeller=false&is3CSeller=false&"
           "isSynergicSeller=false&isAliMall=false&isFinancingSeller=false&_input_charset="
           "gb2312&keyword=" +
           percentEncode(keyword);
}

std::string categoryIdFromReply(const PageRules& rules, std::string_view replyText) {
    std::string cid = rules[RuleId::catalogueCategoryId].value(replyText);
    return allDigits(cid) ? cid : std::string();
}

FoundCategory findCategoryId(const PageRules& rules, std::string_view title,
                             std::string_view categoryName, std::string_view uploadHost, Web& web) {
    if (uploadHost.empty())
        return {};
    // "%" is removed only from the combined title-and-name keyword. When the category name is
    // empty, this keyword is the title alone.
    const std::string withTitle =
        replaceAll(std::string(title) + std::string(categoryName), "%", "");
    for (const std::string& keyword :
         {withTitle, std::string(categoryName), textBefore(categoryName, "、")}) {
        FoundCategory found = searchOnce(rules, keyword, uploadHost, web);
        // An empty cid from an ok reply moves on to the next keyword. After all three, the result
        // is an empty cid with a default outcome.
        if (!found.cid.empty() || !found.outcome.ok())
            return found;
    }
    return {};
}

Outcome searchCategory(JobServices& job, const RunContext& env, ItemWork& work) {
    if (!job.proceed())
        return outcomeOf(OutcomeKind::Stopped);
    // With no category table, the name is empty, and the search relies on the title.
    const std::string categoryName =
        env.categories == nullptr ? std::string() : env.categories->nameOf(work.categoryId);
    FoundCategory found = findCategoryId(*env.rules, work.record.title, categoryName,
                                         env.hosts.taobaoUploadHost, *env.web);
    // The record's cid is overwritten even when the search found nothing.
    work.record.cid = std::move(found.cid);
    return std::move(found.outcome);
}

} // namespace caskwell
