// Answers of the auxiliary category service: gzip streams, damaged or unpacking to far more
// than they weigh.
#include "bytes/gzip.h"
#include "fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t limit = std::size_t{1} << 20;
    const auto inflated = caskwell::gzipInflate(caskwell::fuzz::inputText(data, size), limit);
    if (inflated && inflated->size() > limit)
        std::abort();
    return 0;
}
