// The item pages and the services an item copy uses.
#include "market/routes.h"

namespace caskwell::market {

void addItemRoutes(Router&) {}

} // namespace caskwell::market
