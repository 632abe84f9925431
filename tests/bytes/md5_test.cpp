/*
 * Checks that md5Hex gives a lowercase hexadecimal digest for the empty string and for a short
 * string.
 */
#include "bytes/md5.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(Md5, LowerCaseHexDigest) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
} // namespace caskwell
