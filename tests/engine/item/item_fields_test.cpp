/*
 * Checks item fields read from page text with the shipped rules. The title comes from the
 * description line with a fixed set of HTML entities decoded, stock and category come from the
 * detail config and its JSON-like text, and the 3C certificate becomes a URL-encoded JSON clause.
 */
#include "engine/item/item_fields.h"

#include "rules/page_rules.h"
#include "support/fake_job.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

using testing::plainEnvironment;

TEST(ItemFieldsTest, TitleFromTheDescriptionLine) {
    struct Case {
        const char* name;
        std::string page;
        std::string title;
    };
    // &amp; becomes a space ("A&amp;B" gives "A B") and &quot; becomes two double quotes. A bare
    // "amp;" is dropped, and "&amp;lt;" decodes only once, leaving " lt;". Entities outside the
    // decoded set, such as &nbsp; and &#39;, stay as written.
    const std::vector<Case> cases = {
        {"entities of a typical title", "。这是A&amp;B &quot;X&quot;的详细页面。", "A B \"\"X\"\""},
        {"no description line", "<title>A</title>", ""},
        {"doubly escaped entity", "。这是a&amp;lt;b的详细页面。", "a lt;b"},
        {"lone amp; left out", "。这是Tamp;C的详细页面。", "TC"},
        {"the other entities", "。这是&apos;&lt;&gt;&middot;&rsquo;&mdash;&lsquo;&deg;的详细页面。",
         "'<>·’—‘°"},
        {"other entities stay", "。这是&nbsp;&#39;的详细页面。", "&nbsp;&#39;"},
        {"first description line counts", "。这是甲的详细页面。。这是乙的详细页面。", "甲"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(itemTitle(*shippedRules(), c.page), c.title);
    }
}

TEST(ItemFieldsTest, StockAndCategoryFromThePage) {
    testing::FakeJob job;
    ItemWork work;
    work.task.offerId = "556677";
    // The stock 2580 comes from "max" and the category from 'catid'. num_id is copied from the
    // task's offer id.
    work.pageText =
        R"(var iDetailConfig={'catid':'1031918','x':'y'};"min":"1","max":"2580","unit":"件")";
    EXPECT_TRUE(readStockAndCategory(job, plainEnvironment(), work).ok());
    EXPECT_EQ(work.record.num, "2580");
    EXPECT_EQ(work.categoryId, "1031918");
    EXPECT_EQ(work.record.num_id, "556677");

    // A page without these markers still succeeds and sets both fields to empty, so nothing from
    // the previous page survives.
    work.pageText = "nothing here";
    EXPECT_TRUE(readStockAndCategory(job, plainEnvironment(), work).ok());
    EXPECT_EQ(work.record.num, "");
    EXPECT_EQ(work.categoryId, "");
}

TEST(ItemFieldsTest, CertificateClause) {
    struct Case {
        const char* name;
        std::string page;
        std::string qualification;
    };
    // Percent-decoded, the clause is { "var_org_auth_tri_c_code" : "<number>" }. The number runs
    // up to the next full-width comma, and without one the clause is still written with an empty
    // number.
    const std::vector<Case> cases = {
        {"certificate number", "材质:棉，3C证书编号:2016011606012345，颜色:红",
         "%7B%20%22var_org_auth_tri_c_code%22%20%3A%20%222016011606012345%22%20%7D"},
        {"number without a closing comma", "3C证书编号:123",
         "%7B%20%22var_org_auth_tri_c_code%22%20%3A%20%22%22%20%7D"},
        {"no certificate", "材质:棉，颜色:红", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(certificateClause(*shippedRules(), c.page), c.qualification);
    }
}

TEST(ItemFieldsTest, CertificateIsSetAfreshForEveryItem) {
    testing::FakeJob job;
    ItemWork work;
    // The same ItemWork is reused for a page with no certificate, which must clear qualification
    // rather than keep 77.
    work.pageText = "3C证书编号:77，";
    EXPECT_TRUE(readCertificate(job, plainEnvironment(), work).ok());
    EXPECT_NE(work.record.qualification, "");
    work.pageText = "no certificate";
    EXPECT_TRUE(readCertificate(job, plainEnvironment(), work).ok());
    EXPECT_EQ(work.record.qualification, "");
}

} // namespace
} // namespace caskwell
