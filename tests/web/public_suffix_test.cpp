#include "web/public_suffix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(PublicSuffix, Cases) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"com", true},
        {"com.cn", true},
        {"co.uk", true},
        {"github.io", true},
        {"1688.com", false},
        {"detail.1688.com", false},
        {"taobao.com", false},
        {"shop.com.cn", false},
        // A label no list knows counts as a suffix, as in a browser.
        {"localhost", true},
    };
    for (const auto& [domain, suffix] : cases)
        EXPECT_EQ(isPublicSuffix(domain), suffix) << domain;
}

} // namespace
} // namespace caskwell
