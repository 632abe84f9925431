// Catalogue answers: the property tool, the archive and the auxiliary service may send anything;
// the store unpacks and keeps it, the category search and the attribute mapping read it.
#include "engine/catalogue/attribute_mapping.h"
#include "engine/catalogue/catalogue_store.h"
#include "engine/catalogue/category_search.h"
#include "engine/item_work.h"
#include "fuzz_input.h"
#include "fuzz_web.h"
#include "rules/page_rules.h"
#include "text/gbk_codec.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    static const std::filesystem::path folder = fuzz::scratchFolder("catalogue");
    const std::string_view bytes = fuzz::inputText(data, size);

    // A fresh home each time: a kept catalogue file would answer instead of the input.
    std::filesystem::remove_all(folder);
    const AppHome home(folder);
    std::filesystem::create_directories(home.optionsFolder());
    ServiceHosts hosts;
    hosts.makerServiceHost = "maker.example";
    hosts.auxCategoryHost = "aux.example";
    CatalogueStore store(home, hosts, std::chrono::system_clock::now, std::size_t{8} << 20);
    fuzz::EchoWeb web(bytes);
    const CatalogueAnswer answer = store.catalogueText(web, "50010850", "600000000001");

    const std::shared_ptr<const PageRules> rules = shippedRules();
    (void)categoryIdFromReply(*rules, pageText(bytes));
    (void)catalogueFailed(bytes);

    ItemWork work;
    work.catalogueText = answer.text.empty() ? pageText(bytes) : answer.text;
    work.attrText = "品牌:甲;颜色:红色;尺码:XL;材质:棉;";
    work.skuText = "12.5:5::红色;XL;";
    static std::mt19937 generator{1};
    mapAttributes(*rules, work, {"颜色==颜色分类\r\n", true, true}, generator);
    return 0;
}
