#pragma once
// The marketplace's route groups. Each group lives in a file of its own and is registered by
// addMarketRoutes.

#include "market/router.h"

namespace caskwell::market {

// Every route of the marketplace.
void addMarketRoutes(Router& router);

// Routes for testing HTTP clients: echoing what a request carried, setting cookies,
// redirecting, stalling, failing, big bodies and a page behind a login cookie.
void addDiagnosticRoutes(Router& router);

} // namespace caskwell::market
