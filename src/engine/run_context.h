#pragma once
// What every worker's engine shares for the whole run: where the services are, the program's
// home, the brand words, the category name table, the catalogue cache with its lock, the web
// every phase downloads through (with the run's limits), the run's options, the count of the
// picture files its items use, and the page rules.

#include "config/app_home.h"
#include "config/run_options.h"
#include "config/service_hosts.h"
#include "engine/brand_words.h"
#include "engine/item/picture_file_use.h"
#include "rules/page_rules.h"
#include "web/web.h"

#include <memory>

namespace caskwell {

class CategoryNameTable;
class CatalogueStore;

struct RunContext {
    ServiceHosts hosts;
    AppHome home;
    BrandWordList brandWords;
    const CategoryNameTable* categories = nullptr;
    CatalogueStore* catalogues = nullptr;
    // Never null once a run starts: the program's web client, or a test's own
    // (tests/support/fake_web.h).
    Web* web = nullptr;
    // The options of the run, which a resumed run takes from its journal; set when the run starts.
    RunOptions options{};
    // The picture files the run's items use, shared by the workers of the run.
    std::shared_ptr<PictureFileUse> pictureFiles = std::make_shared<PictureFileUse>();
    // The page rules the phases read pages and answers with; never null.
    std::shared_ptr<const PageRules> rules = shippedRules();
};

} // namespace caskwell
