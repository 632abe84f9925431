// Shop and category list pages as the listing collector reads them.
#include "collect/first_page.h"
#include "collect/list_page.h"
#include "fuzz_input.h"
#include "rules/page_rules.h"
#include "text/gbk_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    static const ListPageReader reader(*shippedRules());
    const std::string page = pageText(fuzz::inputText(data, size));
    (void)reader.read(page);
    (void)listFirstPageCounts(*shippedRules(), page);
    (void)shopFirstPageCounts(*shippedRules(), page);
    return 0;
}
