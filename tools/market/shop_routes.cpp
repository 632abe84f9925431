// The shop and list pages.
#include "market/routes.h"

namespace caskwell::market {

void addShopRoutes(Router&) {}

} // namespace caskwell::market
