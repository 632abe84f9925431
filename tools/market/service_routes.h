#pragma once
// The route groups addItemRoutes registers besides the item pages themselves.

#include "market/router.h"

namespace caskwell::market {

// The target marketplace's category search and property tool, the maker's catalogue archives and
// missing-category notice, and the auxiliary category service.
void addCatalogueRoutes(Router& router);

// The maker's brand words and the news and help pages of the start and help tabs.
void addMakerPageRoutes(Router& router);

} // namespace caskwell::market
