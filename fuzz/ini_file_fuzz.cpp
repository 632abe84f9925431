// The options file and services.ini as a user or another program may have edited them, read in
// both encodings and written to.
#include "config/ini_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    const auto path = fuzz::inputFile(fuzz::inputText(data, size), ".ini");
    for (const IniEncoding encoding : {IniEncoding::Gbk, IniEncoding::GbkOrUtf8}) {
        const IniFile file(path, encoding);
        (void)file.read("HOSTS", "ItemDetailHost");
        (void)file.read("配置", "sxgs", "5");
        IniDocument document = file.document();
        (void)document.set("配置", "sxgs", "4");
        (void)document.value("配置", "sxgs");
        (void)document.text();
    }
    return 0;
}
