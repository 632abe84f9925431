#pragma once
// The marketplace's security check: while it is wanted, the page of the sample item
// securityCheckOfferId is replaced by a page that sends the visitor to the check's host, and
// so names it. Each such page uses up one of the wanted checks.

#include "market/router.h"

#include <atomic>
#include <string>

namespace caskwell::market {

class SecurityCheck {
public:
    SecurityCheck(std::string host, int count) : host_(std::move(host)), remaining_(count) {}

    const std::string& host() const { return host_; }

    // The next `count` requests of the item get the check page.
    void require(int count) { remaining_.store(count); }

    // Whether this request gets the check page; uses one up when it does.
    bool take();

private:
    const std::string host_;
    std::atomic<int> remaining_;
};

// Routes the item's page through `check`, which must outlive the router.
void addSecurityCheckRoute(Router& router, SecurityCheck& check);

} // namespace caskwell::market
