// Page bodies and files in the GBK family, and UTF-8 text on its way back to GBK and UTF-16.
#include "fuzz_input.h"
#include "text/gbk_codec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    const std::string_view bytes = fuzz::inputText(data, size);
    const std::string text = fromGbk(bytes);
    // Decoding always gives UTF-8, whatever the bytes were.
    if (!isValidUtf8(text) || !isValidUtf8(pageText(bytes)) || !isValidUtf8(bodyText(bytes)))
        std::abort();
    (void)gbkLength(text);
    (void)toGbk(text);
    (void)gbkToUtf8(bytes);
    (void)utf8ToGbk(bytes);
    (void)toUtf16Le(text);
    return 0;
}
