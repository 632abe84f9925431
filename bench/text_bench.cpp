// The per-item text work of the engine: a page decoded from GBK and written back, markers found,
// the SKU map read.
#include "regex/regex_matcher.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"

#include <benchmark/benchmark.h>

namespace {

// An item page of about the size the marketplace sends: markup, attributes and a SKU map.
std::string samplePageBytes() {
    std::string page = "<html><head><title>连衣裙</title></head><body>";
    for (int i = 0; i < 2000; ++i)
        page += "<div class=\"row\"><span>属性" + std::to_string(i) + "</span></div>\n";
    page += "。这是2024新款连衣裙的详细页面。品牌:甲，颜色:红,蓝。我们还为";
    page += "skuMap:{";
    for (int i = 0; i < 40; ++i)
        page += "\"色" + std::to_string(i) + "&gt;S\":{\"canBookCount\":5,\"discountPrice\":\"10." +
                std::to_string(i) + "\",\"price\":\"11\"},";
    page += "}</body></html>";
    return caskwell::toGbk(page);
}

void pageDecoding(benchmark::State& state) {
    const std::string bytes = samplePageBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(caskwell::pageText(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(pageDecoding);

void markerSearch(benchmark::State& state) {
    const std::string page = caskwell::pageText(samplePageBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(caskwell::textBetween(page, "。这是", "的详细页面。"));
}
BENCHMARK(markerSearch);

void skuPattern(benchmark::State& state) {
    const std::string page = caskwell::pageText(samplePageBytes());
    caskwell::RegexMatcher matcher;
    matcher.compile("\"([^\"]*?)&gt;([^{]*?)\":{[^{]*?discountPrice\":\"([^{]*?)\",[^{]*?"
                    "canBookCount\":([^{]*?),");
    for (auto _ : state)
        benchmark::DoNotOptimize(matcher.execute(page));
}
BENCHMARK(skuPattern);

// A broken page's megabytes of nested tags, searched by a SKU pattern without case: only the
// literal search runs, as the page holds no match.
void caselessSearchOfNestedTags(benchmark::State& state) {
    std::string page;
    for (int i = 0; i < 200000; ++i)
        page += "<div><span>";
    caskwell::RegexMatcher matcher;
    matcher.compile(R"re("(.[^"]*?)":{[^{]*?canBookCount":(.*?),.*?})re");
    for (auto _ : state)
        benchmark::DoNotOptimize(matcher.execute(page));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(caselessSearchOfNestedTags);

void pageEncoding(benchmark::State& state) {
    const std::string page = caskwell::pageText(samplePageBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(caskwell::toGbk(page));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(pageEncoding);

} // namespace
