#pragma once
// --point-home: a home's services.ini written for the sample marketplace. The file may hold the
// owner's offer-publishing cookies and token, so an existing one is replaced only when asked,
// and then kept beside as services.ini.bak.

#include "config/app_home.h"
#include "config/service_hosts.h"

#include <string>

namespace caskwell::market {

enum class PointHomeOutcome { Written, Refused, Failed };

struct PointHomeResult {
    PointHomeOutcome outcome = PointHomeOutcome::Written;
    std::string message; // why, when not written
};

PointHomeResult pointHomeAt(const AppHome& home, const ServiceHosts& hosts, bool force);

} // namespace caskwell::market
