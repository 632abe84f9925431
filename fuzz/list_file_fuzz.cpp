// List files the user imports: any bytes, any line ends.
#include "fuzz_input.h"
#include "job/list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    const std::string_view bytes = fuzz::inputText(data, size);
    (void)listFileBytes(parseListFile(bytes));
    (void)importListFile(fuzz::inputFile(bytes, ".txt").string());
    return 0;
}
