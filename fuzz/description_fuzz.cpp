// Descriptions: the item page names the document, the document holds the description, and the
// phase rewrites it with its pictures; the marketplace may send anything in each.
#include "engine/description/description_phase.h"
#include "engine/description/description_text.h"
#include "engine/item_work.h"
#include "fuzz_input.h"
#include "fuzz_web.h"
#include "rules/page_rules.h"
#include "support/fake_job.h"
#include "text/gbk_codec.h"

#include <filesystem>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    static const std::filesystem::path folder = fuzz::scratchFolder("description");
    const std::string_view bytes = fuzz::inputText(data, size);
    const std::string text = pageText(bytes);
    const std::shared_ptr<const PageRules> rules = shippedRules();
    (void)descriptionAddress(*rules, text);
    (void)offerDetailsDescription(*rules, text);
    (void)withoutEmptySources(packageDescription(legacyDescription(*rules, text)));

    // The whole phase, the input answering the document and every picture.
    std::filesystem::remove_all(folder);
    testing::FakeJob job;
    job.folder = folder.string();
    job.settingsValue.downloadDescriptionImages = true;
    job.settingsValue.buildMobileDescription = true;
    fuzz::EchoWeb web(bytes);
    RunContext env = testing::plainEnvironment(&web);
    env.options.addSourceLink = true;
    ItemWork work;
    work.task = {1, 1, 1, "600000000001", "标题"};
    work.record.title = "标题";
    work.pageText = text;
    (void)processDescription(job, env, work);
    return 0;
}
