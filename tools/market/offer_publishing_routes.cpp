// The offer-publishing page and standard-product service.
#include "market/routes.h"

namespace caskwell::market {

void addOfferPublishingRoutes(Router&) {}

} // namespace caskwell::market
