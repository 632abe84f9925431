#pragma once
// The start and help tabs: the maker's news and help pages when the maker's service is set,
// short pages of the program's own otherwise.

#include "config/service_hosts.h"

class QWidget;

namespace caskwell {

class BrowserProfile;

// The intro text beside the maker's news page ("/cskw_ali/news.html").
QWidget* makeStartPage(BrowserProfile& browser, const ServiceHosts& hosts, QWidget* parent);

// The maker's help page ("/space.php?uid=1&do=blog&id=241").
QWidget* makeHelpPage(BrowserProfile& browser, const ServiceHosts& hosts, QWidget* parent);

} // namespace caskwell
