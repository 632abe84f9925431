#pragma once
// The marketplace's security check, in two plays. The one-item play: while it is wanted, the
// page of the sample item securityCheckOfferId is replaced by a page that sends the visitor to
// the check's host, and so names it; each such page uses up one of the wanted checks. The
// recurring play: after every N item pages served to a client without the check's cookie, every
// item page answers with the check page until the client passes the check (a form on the check
// page that sets the cookie) or the check lifts after some seconds.

#include "market/router.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace caskwell::market {

// The cookie the check's form sets; a request carrying it is never checked.
inline constexpr std::string_view securityPassCookie = "cskw_sec_pass=1";
// The header field that marks an answer as the check page, for the request log.
inline constexpr std::string_view securityCheckMark = "X-Caskwell-Security-Check";

class SecurityCheck {
public:
    // `host`: the host the check page names (over https); empty: "localhost" and the port of
    // the marketplace's plain HTTP listener, where this marketplace serves the check form itself
    // (plain, so that a browser that does not trust the marketplace's CA can show it).
    // `every`: the recurring play's N, 0 for none; `liftsAfter`: zero never lifts.
    SecurityCheck(std::string host, int count, int every = 0,
                  std::chrono::milliseconds liftsAfter = {})
        : host_(std::move(host)), remaining_(count), every_(every), liftsAfter_(liftsAfter) {}

    // The scheme and host of the check form named by a check page served for `request`.
    std::string base(const Request& request) const;

    // The next `count` requests of the item get the check page.
    void require(int count) { remaining_.store(count); }

    // Whether this request of the one-item play gets the check page; uses one up when it does.
    bool take();
    // Whether this item page request gets the check page in the recurring play.
    bool checks(const Request& request);
    // The check was passed: item pages are served again.
    void pass();

private:
    const std::string host_;
    std::atomic<int> remaining_;
    const int every_;
    const std::chrono::milliseconds liftsAfter_;
    std::mutex mutex_; // guards the two fields below
    int served_ = 0;   // item pages served since the last check ended
    std::optional<std::chrono::steady_clock::time_point> since_; // the check in force
};

// Routes the item pages through `check`, which must outlive the router, to `itemPage` when it
// does not check them; serves the check form ("/query.htm") with its answer ("/cskw_sec/pass").
void addSecurityCheckRoute(Router& router, SecurityCheck& check, Handler itemPage);

} // namespace caskwell::market
