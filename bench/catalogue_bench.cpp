// The catalogue lookups of one item on a catalogue of real size (a few hundred KB of property
// JSON, thousands of brand values): attribute mapping and title cleaning, plus the SKU and
// attribute reading of a real-size page.
#include "config/run_options.h"
#include "engine/catalogue/attribute_mapping.h"
#include "engine/catalogue/catalogue_store.h"
#include "engine/item/attribute_list.h"
#include "engine/item/sku_and_price.h"
#include "engine/item_work.h"
#include "market/props_catalogue.h"
#include "market/real_size_pages.h"
#include "market/sample_items.h"
#include "package/clean_title.h"
#include "rules/page_rules.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace caskwell;

// A syllable table for made-up brand names, Chinese and Latin as real brand lists mix them.
std::string brandName(std::int64_t i) {
    static const std::vector<std::string> syllables = {"韩", "都", "衣", "舍", "美", "特", "斯",
                                                       "邦", "威", "森", "马", "唐", "狮", "优",
                                                       "衣", "库", "太", "平", "鸟", "拉"};
    std::string name;
    // Appends syllables by the base-20 digits of i, lowest first, until the name holds at least 9
    // bytes; each syllable here is three bytes in UTF-8, so every name has three, and i = 21 gives
    // digits 1, 1, 0, which is "都都韩".
    for (std::int64_t n = i; name.size() < 9; n /= 20)
        name += syllables[static_cast<std::size_t>(n % 20)];
    // Every third name (i = 0, 3, 6, …) gets a Latin prefix holding its index and the two
    // characters backslash and slash, so i = 3 yields "brand3\/" followed by its syllables.
    if (i % 3 == 0)
        name = "brand" + std::to_string(i) + "\\/" + name;
    return name;
}

// The dress category as the property tool sends it for a real category: the sample's
// properties with their full value lists.
std::string realSizeCatalogue() {
    // Category id "50010850" is the one catalogueLoading later files the same text under.
    market::Catalogue catalogue{"50010850", {}};
    market::Prop brand{.pid = 20000, .name = "品牌", .input = true, .key = true, .must = true};
    // The two fixed brand values come first; the generated ones start at id 100000000, above both
    // fixed ids.
    brand.values.push_back({3228783, "其它/other"});
    brand.values.push_back({130284, "韩都衣舍"});
    for (std::int64_t i = 0; i < 2000; ++i)
        brand.values.push_back({100000000 + i, brandName(i)});
    catalogue.props.push_back(brand);
    market::Prop colours{.pid = 1627207,
                         .name = "颜色分类",
                         .colour = true,
                         .input = true,
                         .sale = true,
                         .multi = true};
    // 120 colour values with ids 28000 to 28119; only the first two carry real colour names, the
    // rest are "色2" to "色119".
    for (std::int64_t i = 0; i < 120; ++i)
        colours.values.push_back({28000 + i, i == 0   ? "红色"
                                             : i == 1 ? "蓝色"
                                                      : "色" + std::to_string(i)});
    catalogue.props.push_back(colours);
    market::Prop sizes{.pid = 20509, .name = "尺码", .input = true, .sale = true, .multi = true};
    // Each size id is 28300 plus the count of sizes already pushed, so "XXS" is 28300 and "均码" is
    // 28308.
    for (const char* size : {"XXS", "XS", "S", "M", "L", "XL", "XXL", "XXXL", "均码"})
        sizes.values.push_back({28300 + static_cast<std::int64_t>(sizes.values.size()), size});
    catalogue.props.push_back(sizes);
    const std::vector<std::string> names = {"风格",     "材质",     "袖长", "领型",
                                            "裙长",     "腰型",     "图案", "流行元素",
                                            "适用年龄", "年份季节", "廓形"};
    // Forty item properties: the first eleven take the names above, and the rest are "属性11" to
    // "属性39".
    for (std::size_t p = 0; p < 40; ++p) {
        market::Prop prop{.pid = 122216000 + static_cast<std::int64_t>(p),
                          .name = p < names.size() ? names[p] : "属性" + std::to_string(p),
                          .item = true};
        // Value ids are 3260000 + p·100 + v, with v below 100, so no two collide; for p = 2 and v
        // = 5 the id is 3260205.
        for (std::int64_t v = 0; v < 40; ++v)
            prop.values.push_back({3260000 + static_cast<std::int64_t>(p) * 100 + v,
                                   prop.name + "值" + std::to_string(v)});
        // Three properties also get one real value each, with ids outside the generated range.
        if (prop.name == "风格")
            prop.values.push_back({29535, "通勤"});
        if (prop.name == "材质")
            prop.values.push_back({105255, "棉"});
        if (prop.name == "袖长")
            prop.values.push_back({29445, "短袖"});
        catalogue.props.push_back(prop);
    }
    // The result holds 43 properties: brand, colour, size and the forty item properties.
    return market::catalogueJson(catalogue);
}

// The inputs every benchmark shares, built once so that none of them is timed.
struct ItemFixture {
    std::string page;
    std::string catalogue;
    std::string attrText;
    std::string skuText;
};

const ItemFixture& fixture() {
    // The static local is built on the first call only; later calls return the same object.
    static const ItemFixture item = [] {
        market::Request request;
        request.httpsBase = "https://127.0.0.1:1";
        ItemFixture f;
        f.page = market::realSizeItemPageText(*market::findSampleItem("600000000001"), request);
        f.catalogue = realSizeCatalogue();
        // The attribute and SKU texts are read here once, so attributeMapping times the mapping
        // alone and not these reads.
        f.attrText = attributeListText(*shippedRules(), f.page);
        f.skuText = readSkuList(*shippedRules(), RegexSubject(f.page), RunOptions{}).skuText;
        return f;
    }();
    return item;
}

void attributeMapping(benchmark::State& state) {
    const ItemFixture& item = fixture();
    // Fixed seed; the generator is not reset between iterations, so its sequence carries on from
    // one iteration to the next.
    std::mt19937 generator(1);
    const AttributeMappingChoices choices{"", true, false};
    for (auto _ : state) {
        // A fresh ItemWork on each pass, because mapAttributes writes into work.record; the four
        // string copies are timed with it.
        ItemWork work;
        work.pageText = item.page;
        work.catalogueText = item.catalogue;
        work.attrText = item.attrText;
        work.skuText = item.skuText;
        mapAttributes(*shippedRules(), work, choices, generator);
        benchmark::DoNotOptimize(work.record.cateProps);
    }
    state.counters["catalogue KB"] = static_cast<double>(item.catalogue.size()) / 1024;
}
BENCHMARK(attributeMapping)->Unit(benchmark::kMillisecond);

// Loading the catalogue for an item of a category whose file is already there.
void catalogueLoading(benchmark::State& state) {
    const ItemFixture& item = fixture();
    // The process id in the folder name keeps concurrent runs apart.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("caskwell-catalogue-bench-" + std::to_string(getpid()));
    const AppHome home(folder);
    std::filesystem::create_directories(home.optionsFolder());
    // The catalogue file is written before the store is made, so each catalogueText call finds it
    // on disk.
    std::ofstream(*home.catalogueFile("50010850"), std::ios::binary) << item.catalogue;
    CatalogueStore store(home, ServiceHosts{});
    WebClient web;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.catalogueText(web, "50010850", "600000000001").text);
    // The folder is removed only after the loop, outside the timed part.
    std::filesystem::remove_all(folder);
}
BENCHMARK(catalogueLoading)->Unit(benchmark::kMillisecond);

void titleCleaning(benchmark::State& state) {
    const ItemFixture& item = fixture();
    const std::vector<std::string> brandWords = {"韩版", "ZARA", "优衣库"};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            cleanTitle("2016夏季新款韩版修身显瘦雪纺连衣裙", item.catalogue, brandWords));
}
BENCHMARK(titleCleaning)->Unit(benchmark::kMillisecond);

void skuAndAttributes(benchmark::State& state) {
    const ItemFixture& item = fixture();
    for (auto _ : state) {
        // One iteration times both reads of the fixture's page.
        benchmark::DoNotOptimize(
            readSkuList(*shippedRules(), RegexSubject(item.page), RunOptions{}));
        benchmark::DoNotOptimize(attributeListText(*shippedRules(), item.page));
    }
    state.counters["page KB"] = static_cast<double>(item.page.size()) / 1024;
}
BENCHMARK(skuAndAttributes)->Unit(benchmark::kMillisecond);

} // namespace
