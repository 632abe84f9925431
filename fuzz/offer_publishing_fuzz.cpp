// The offer-publishing answer and the standard-product levels: the Business Assistant path keys
// the item's attributes by what they send, and both may send anything.
#include "engine/biz/business_assistant_path.h"
#include "engine/item_work.h"
#include "fuzz_input.h"
#include "fuzz_web.h"
#include "support/fake_job.h"
#include "text/gbk_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    const std::string_view bytes = fuzz::inputText(data, size);
    testing::FakeJob job;
    job.mode = OutputMode::Biz;
    fuzz::EchoWeb web(bytes);
    RunContext env = testing::plainEnvironment(&web);
    env.hosts.offerPostHost = "offer.example";
    env.hosts.spuHost = "spu.example";
    ItemWork work;
    work.task = {1, 1, 1, "600000000001", "标题"};
    // The page of an item whose attributes ask for the answer's definitions and levels.
    work.pageText = "catid':'1031910' 这是样品的详细页面。品牌:甲，颜色:红色，材质:棉。我们还为" +
                    pageText(bytes);
    (void)runBusinessAssistantPath(job, env, work);
    return 0;
}
