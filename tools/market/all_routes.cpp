/*
 * Registers every route group of the market on one router, so one call sets up the whole
 * marketplace.
 */
#include "market/route_groups.h"

namespace caskwell::market {

void addMarketRoutes(Router& router) {
    addDiagnosticRoutes(router);
    addItemRoutes(router);
    addShopRoutes(router);
    addOfferPublishingRoutes(router);
    addHostileRoutes(router);
}

} // namespace caskwell::market
