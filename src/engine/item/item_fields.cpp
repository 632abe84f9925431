/*
 * Reads single fields from the item page through the run's page rules and stores them in the
 * item's record. readTitle's empty result stops the item, while the other phases always succeed.
 */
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

} // namespace

std::string itemTitle(const PageRules& rules, std::string_view pageText) {
    std::string title = rules[RuleId::itemTitle].value(pageText);
    // The replacements run in table order on the running result, so each one sees the text the
    // earlier ones left.
    for (const auto& [entity, text] : titleEntities)
        title = replaceAll(title, entity, text);
    return title;
}

std::string certificateClause(const PageRules& rules, std::string_view pageText) {
    const PageRule& certificate = rules[RuleId::itemCertificate];
    // A page the certificate rule does not run on gets no clause, leaving qualification empty
    // rather than a clause around an empty number.
    if (!certificate.runsOn(pageText))
        return {};
    // The number is placed unchanged inside the fixed percent-encoded text.
    return "%7B%20%22var_org_auth_tri_c_code%22%20%3A%20%22" + certificate.value(pageText) +
           "%22%20%7D";
}

Outcome readTitle(JobServices&, const RunContext& env, ItemWork& work) {
    work.record.title = itemTitle(*env.rules, work.pageText);
    // An item without a title never gets a row.
    return work.record.title.empty() ? outcomeOf(OutcomeKind::NoTitle) : Outcome{};
}

Outcome readStockAndCategory(JobServices&, const RunContext& env, ItemWork& work) {
    work.record.num = (*env.rules)[RuleId::itemStock].value(work.pageText);
    // num_id is the task's offer id, not a value read from the page.
    work.record.num_id = work.task.offerId;
    work.categoryId = (*env.rules)[RuleId::itemCategoryId].value(work.pageText);
    return {};
}

Outcome readCertificate(JobServices&, const RunContext& env, ItemWork& work) {
    work.record.qualification = certificateClause(*env.rules, work.pageText);
    return {};
}

} // namespace caskwell
