#include "engine/item/item_fields.h"

#include "text/text_search.h"

#include <array>
#include <utility>

namespace caskwell {

namespace {

// Order matters: "&amp;" goes first, and a lone "amp;" left by a doubly escaped ampersand after it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> titleEntities{{
    {"&amp;", " "},
    {"amp;", ""},
    {"&apos;", "'"},
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&middot;", "·"},
    {"&rsquo;", "’"},
    {"&mdash;", "—"},
    {"&lsquo;", "‘"},
    {"&quot;", "\"\""},
    {"&deg;", "°"},
}};

constexpr std::string_view certificateMarker = "3C证书编号:";

} // namespace

std::string itemTitle(std::string_view pageText) {
    std::string title = textBetween(pageText, "。这是", "的详细页面。");
    for (const auto& [entity, text] : titleEntities)
        title = replaceAll(title, entity, text);
    return title;
}

std::string certificateClause(std::string_view pageText) {
    if (!contains(pageText, certificateMarker))
        return {};
    return "%7B%20%22var_org_auth_tri_c_code%22%20%3A%20%22" +
           textBetween(pageText, certificateMarker, "，") + "%22%20%7D";
}

Outcome readTitle(JobServices&, const RunContext&, ItemWork& work) {
    work.record.title = itemTitle(work.pageText);
    // An item without a title never gets a row.
    return work.record.title.empty() ? outcomeOf(OutcomeKind::NoTitle) : Outcome{};
}

Outcome readStockAndCategory(JobServices&, const RunContext&, ItemWork& work) {
    work.record.num = textBetween(work.pageText, "max#引号:#引号", "\"");
    work.record.num_id = work.task.offerId;
    work.categoryId = textBetween(work.pageText, "catid':'", "'");
    return {};
}

Outcome readCertificate(JobServices&, const RunContext&, ItemWork& work) {
    work.record.qualification = certificateClause(work.pageText);
    return {};
}

} // namespace caskwell
