#pragma once
// The marketplace's route groups. Each group lives in a file of its own (<group>_routes.cpp);
// addMarketRoutes (all_routes.cpp) registers them all.

#include "market/router.h"

namespace caskwell::market {

// Every route of the marketplace.
void addMarketRoutes(Router& router);

// The item pages of the wholesale marketplace with everything an item copy reads: description
// documents, pictures, the security check, the target marketplace's category search and property
// tool, and the maker's and the auxiliary category services.
void addItemRoutes(Router& router);

// Shop offer lists, category lists and search results of the wholesale marketplace.
void addShopRoutes(Router& router);

// The offer-publishing page and the standard-product service of the Business Assistant path.
void addOfferPublishingRoutes(Router& router);

// Item pages broken on purpose: nested tags with invalid bytes, a cut page, backtracking bait.
void addHostileRoutes(Router& router);

// Registered by addItemRoutes besides the item pages themselves: the target marketplace's
// category search and property tool, the maker's catalogue archives and missing-category notice,
// and the auxiliary category service.
void addCatalogueRoutes(Router& router);

// Registered by addItemRoutes too: the maker's brand words and the news and help pages of the
// start and help tabs.
void addMakerPageRoutes(Router& router);

// Routes for testing HTTP clients: echoing what a request carried, setting cookies,
// redirecting, stalling, failing, big bodies and a page behind a login cookie.
void addDiagnosticRoutes(Router& router);

} // namespace caskwell::market
