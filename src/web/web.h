#pragma once
// The web as the item copy engine sees it: every download of an item's phases goes through one
// object, so a phase shows which of its downloads can end the item, and a test answers a phase
// from a table (tests/support/fake_web.h). WebClient is the real one.

#include "web/download.h"
#include "web/web_limits.h"

#include <string>
#include <string_view>

namespace caskwell {

// A page request beside the plain GET: a method, the text a POST sends, a cookie text of its
// own instead of the shared store, extra header lines (see fetch()).
struct PageRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::string postText;
    std::string* cookies = nullptr;
    std::string extraHeaders;
};

class Web {
public:
    virtual ~Web() = default;

    // A page or a service's answer: fetch(url).
    virtual Download page(std::string_view url) = 0;
    // fetch() with the request's method, text, cookies and header lines.
    virtual Download page(const PageRequest& request) = 0;
    // Another try at a page that brought nothing, with its own cookies and browser-like header
    // lines: fallbackFetch(url).
    virtual Download pageAgain(std::string_view url) = 0;
    // A picture, with the picture's size limit: fetchPicture(url).
    virtual Download picture(std::string_view url) = 0;
    // Another try at a picture, with its own cookies and picture header lines: imageRefetch(url).
    virtual Download pictureAgain(std::string_view url) = 0;
    // A plain http GET bounded as a whole: timedDownload(url, tries).
    virtual Download timed(std::string_view url, Tries tries) = 0;
    // A picture by a plain http GET bounded as a whole, with the picture's size limit:
    // timedDownload(url, WithRetries, Picture).
    virtual Download timedPicture(std::string_view url) = 0;
};

// The web client's downloads (fetch.h, fallback_fetch.h, timed_download.h) within the limits it
// was made with. It changes no state of its own, so one object serves every thread of a run.
class WebClient : public Web {
public:
    explicit WebClient(const WebLimits& limits = {}) : limits_(limits) {}

    const WebLimits& limits() const { return limits_; }

    Download page(std::string_view url) override;
    Download page(const PageRequest& request) override;
    Download pageAgain(std::string_view url) override;
    Download picture(std::string_view url) override;
    Download pictureAgain(std::string_view url) override;
    Download timed(std::string_view url, Tries tries) override;
    Download timedPicture(std::string_view url) override;

private:
    WebLimits limits_;
};

} // namespace caskwell
