#pragma once
// The marketplace's route groups. Each group lives in a file of its own and is registered by
// addMarketRoutes.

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

// Routes for testing HTTP clients: echoing what a request carried, setting cookies,
// redirecting, stalling, failing, big bodies and a page behind a login cookie.
void addDiagnosticRoutes(Router& router);

} // namespace caskwell::market
