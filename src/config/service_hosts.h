#pragma once
// The remote services and the account values, from options/services.ini. Every host may carry
// a port ("127.0.0.1:8443"); an empty host switches its service off. The account values are
// secrets: never logged, and the file is kept readable by its owner only.

#include "config/app_home.h"

#include <optional>
#include <string>
#include <vector>

namespace caskwell {

struct ServiceHosts {
    std::string itemDetailHost = "detail.1688.com";     // item pages
    std::string tmallDetailHost = "detail.tmall.com";   // Tmall item pages
    std::string securityCheckHost = "sec.1688.com";     // named in a security-check page
    std::string taobaoLoginHost = "login.taobao.com";   // the login browser's first page
    std::string workbenchHost = "mai.taobao.com";       // where the login returns to
    std::string offerPostHost = "offer.1688.com";       // the offer-publishing page
    std::string spuHost = "offer.1688.com";             // the standard-product service
    std::string taobaoUploadHost = "upload.taobao.com"; // the category search
    std::string taobaoOpenHost = "open.taobao.com";     // the property tool
    std::string makerServiceHost{}; // brand words, catalogue archives, news and help pages
    std::string auxCategoryHost{};  // the auxiliary category data
    std::string caFile{};           // an extra CA bundle to trust; empty: the system's only
    std::string offerPostCookies{}; // the cookie part of the offer-publishing request
    std::string csrfToken{};        // its _csrf_token

    bool operator==(const ServiceHosts&) const = default;
};

// The marketplace's page hosts, where people read pages: item detail, Tmall detail,
// offer-publishing and standard-product, lower-cased, each once, leaving out those switched off.
std::vector<std::string> marketplacePageHosts(const ServiceHosts& hosts);

// The hosts of services.ini, which is created with the defaults when it is missing. A key
// missing from the file gives its default; a key present with an empty value gives the empty
// text. Defaults also stand when the file can be neither read nor created.
ServiceHosts loadServiceHosts(const AppHome& home);

// A services.ini the user wrote keeps the mode they gave it; one that holds account values and
// others may read is set to 0600. Returns the warning that says so (with the old mode), or
// nothing when the file was left as it was.
std::optional<std::string> protectAccountValues(const AppHome& home);

// Stores every value in services.ini (mode 0600), creating the options folder when needed.
bool writeServiceHosts(const AppHome& home, const ServiceHosts& hosts);

} // namespace caskwell
