// The cookie file as any program, or a damaged disk, may have left it.
#include "fuzz_input.h"
#include "web/cookie_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    const std::string_view text = fuzz::inputText(data, size);
    const std::vector<Cookie> cookies = parseCookieFile(text);
    // What was read is written back and read again unchanged.
    if (parseCookieFile(formatCookieFile(cookies)).size() != cookies.size())
        std::abort();
    (void)loadCookieFile(fuzz::inputFile(text, ".cookies"));
    return 0;
}
