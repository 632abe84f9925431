#pragma once
// What every worker's engine shares for the whole run: where the services are, the program's
// home, the brand words, the category name table and the catalogue cache with its lock.

#include "config/app_home.h"
#include "config/service_hosts.h"
#include "engine/brand_words.h"

namespace caskwell {

class CategoryNameTable;
class CatalogueStore;

struct EngineEnvironment {
    ServiceHosts hosts;
    AppHome home;
    BrandWordList brandWords;
    const CategoryNameTable* categories = nullptr;
    CatalogueStore* catalogues = nullptr;
};

} // namespace caskwell
