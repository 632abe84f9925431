/*
 * Checks when the literal search may answer alone: with case ignored, a Kelvin sign or long s in
 * the subject sends the check to the pattern.
 */
#include "regex/literal_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(LiteralFinderTest, KelvinSignAndLongSNeedThePattern) {
    EXPECT_FALSE(LiteralFinder("kg", true).covers(RegexSubject("5\u212Ag")));
    EXPECT_FALSE(LiteralFinder("sku", true).covers(RegexSubject("\u017Fku")));
    EXPECT_TRUE(LiteralFinder("kg", true).covers(RegexSubject("5kg")));
    EXPECT_TRUE(LiteralFinder("kg", false).covers(RegexSubject("5\u212Ag")));
    // This literal holds no k or s for the Kelvin sign to fold into.
    EXPECT_TRUE(LiteralFinder("颜色", true).covers(RegexSubject("\u212A")));
}

} // namespace
} // namespace caskwell
