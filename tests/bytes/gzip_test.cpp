/*
 * Checks gzipInflate against gzipDeflate output: whole, damaged, empty and foreign input, and the
 * optional limit on how much a stream may unpack to.
 */
#include "bytes/gzip.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(GzipInflate, WholeAndDamagedStreams) {
    std::string big;
    for (int i = 0; i < 50000; ++i)
        big += "类目" + std::to_string(i);
    const std::string packed = gzipDeflate(big);
    // Fifty thousand numbered entries make the stream long enough that inflating it takes more
    // than one pass.
    EXPECT_EQ(gzipInflate(packed), big);
    // Data that is not gzip, and empty data, give an engaged empty string rather than nullopt,
    // since an optional compared with "" is equal only when it holds a value.
    EXPECT_EQ(gzipInflate("not gzip at all"), "");
    EXPECT_EQ(gzipInflate(""), "");
    const std::string partial = gzipInflate(packed.substr(0, packed.size() / 2)).value();
    EXPECT_EQ(big.compare(0, partial.size(), partial), 0); // a prefix of the original
}

TEST(GzipInflate, StopsPastTheLimit) {
    // A bomb: a few kilobytes that unpack to 64 MB.
    const std::string bomb = gzipDeflate(std::string(std::size_t{64} << 20, '\0'));
    EXPECT_LT(bomb.size(), 100'000u);
    EXPECT_EQ(gzipInflate(bomb, std::size_t{1} << 20), std::nullopt);
    const std::string packed = gzipDeflate("catalogue");
    // The limit counts output bytes and is inclusive: the nine bytes of "catalogue" pass a limit
    // of 9 and fail one of 8.
    EXPECT_EQ(gzipInflate(packed, 9), "catalogue");
    EXPECT_EQ(gzipInflate(packed, 8), std::nullopt);
}

} // namespace
} // namespace caskwell
