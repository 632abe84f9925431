/*
 * Recognises the security check by its configured host and builds the sight the job waits on.
 * securityCheckAddress scans the page for each "//host" occurrence, rebuilds a full address and
 * accepts the first one whose parsed host equals the configured host. securityCheckSight falls
 * back to the blocked address when none is found.
 */
#include "engine/item/security_check_page.h"

#include "text/text_search.h"
#include "web/url.h"

namespace caskwell {

namespace {

// The scheme written before the "//" at `at`, with its colon; empty when there is none.
std::string_view schemeBefore(std::string_view text, std::size_t at) {
    for (std::string_view scheme : {"https:", "http:"})
        if (at >= scheme.size() && text.substr(at - scheme.size(), scheme.size()) == scheme)
            return text.substr(at - scheme.size(), scheme.size());
    return {};
}

} // namespace

bool namesSecurityCheck(const ServiceHosts& hosts, std::string_view pageText) {
    return !hosts.securityCheckHost.empty() && contains(pageText, hosts.securityCheckHost);
}

std::string securityCheckAddress(const ServiceHosts& hosts, std::string_view pageText) {
    const std::string& host = hosts.securityCheckHost;
    if (host.empty())
        return {};
    const std::string marker = "//" + host;
    // Searching again from at + 1 moves past an occurrence that was rejected.
    for (std::size_t at = findText(pageText, marker); at != std::string_view::npos;
         at = findText(pageText, marker, at + 1)) {
        // The address ends at a quote, angle bracket, whitespace or backslash, or at the end of
        // the text when none follows.
        const std::size_t end = pageText.find_first_of("\"'<> \t\r\n\\", at);
        std::string_view scheme = schemeBefore(pageText, at);
        const std::string address =
            std::string(scheme.empty() ? "https:" : scheme) +
            replaceAll(pageText.substr(at, end == std::string_view::npos ? end : end - at), "&amp;",
                       "&");
        // A longer host that merely begins with the check's name is not it.
        if (urlHost(address, true) == lowerAscii(host))
            return address;
    }
    return {};
}

SecurityCheckSight securityCheckSight(const ServiceHosts& hosts, std::string blockedAddress,
                                      std::string_view pageText) {
    SecurityCheckSight sight;
    sight.checkAddress = securityCheckAddress(hosts, pageText);
    if (sight.checkAddress.empty())
        sight.checkAddress = blockedAddress;
    sight.blockedAddress = std::move(blockedAddress);
    sight.pageHosts = marketplacePageHosts(hosts);
    return sight;
}

} // namespace caskwell
