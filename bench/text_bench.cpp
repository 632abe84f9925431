// The per-item text work of the engine: a page decoded from GBK and written back, markers found,
// the SKU map read.
#include "market/real_size_pages.h"
#include "market/sample_items.h"
#include "regex/regex_matcher.h"
#include "regex/regex_subject.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"

#include <benchmark/benchmark.h>

namespace {

// An item page at the size and shape the marketplace sends (about 300 KB): markup, JSON in data
// attributes, Chinese text, one long script line, and the item's own data.
std::string samplePageBytes() {
    caskwell::market::Request request;
    request.httpBase = "http://127.0.0.1:1";
    request.httpsBase = "https://127.0.0.1:1";
    const caskwell::market::SampleItem& item = caskwell::market::sampleItems().front();
    return caskwell::toGbk(caskwell::market::realSizeItemPageText(item, request));
}

void pageDecoding(benchmark::State& state) {
    const std::string bytes = samplePageBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(caskwell::pageText(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(pageDecoding);

void pageValidation(benchmark::State& state) {
    const std::string page = caskwell::pageText(samplePageBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(caskwell::RegexSubject(page).isUtf8());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(pageValidation);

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
