/*
 * Fills a router with the marketplace routes by calling addDiagnosticRoutes.
 */
#include "market/routes.h"

namespace caskwell::market {

void addMarketRoutes(Router& router) {
    addDiagnosticRoutes(router);
}

} // namespace caskwell::market
