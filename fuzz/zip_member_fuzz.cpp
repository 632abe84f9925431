// Catalogue archives from the maker's service: one member taken out of whatever zip arrives.
#include "bytes/zip_member.h"
#include "fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t limit = std::size_t{1} << 20;
    const auto archive = caskwell::fuzz::inputFile(caskwell::fuzz::inputText(data, size), ".zip");
    const auto member = caskwell::zipMemberBytes(archive, "50010850.txt", limit);
    if (member && member->size() > limit)
        std::abort();
    return 0;
}
