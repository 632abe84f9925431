/*
 * Each WebClient method hands the request to one free download function, passing the limits the
 * client was built with; the client keeps no other state, so a call's result depends only on its
 * arguments, those limits and the server.
 */
#include "web/web.h"

#include "web/fallback_fetch.h"
#include "web/fetch.h"
#include "web/timed_download.h"

namespace caskwell {

Download WebClient::page(std::string_view url) {
    return fetch(limits_, url);
}

Download WebClient::page(const PageRequest& request) {
    return fetch(limits_, request.url, request.method, request.postText, request.cookies,
                 request.extraHeaders);
}

Download WebClient::pageAgain(std::string_view url) {
    return fallbackFetch(limits_, url);
}

Download WebClient::picture(std::string_view url) {
    return fetchPicture(limits_, url);
}

Download WebClient::pictureAgain(std::string_view url) {
    return imageRefetch(limits_, url);
}

Download WebClient::timed(std::string_view url, Tries tries) {
    return timedDownload(limits_, url, tries);
}

// The picture variant of timedDownload always uses WithRetries and the Picture body, leaving the
// caller no tries to choose.
Download WebClient::timedPicture(std::string_view url) {
    return timedDownload(limits_, url, Tries::WithRetries, Body::Picture);
}

} // namespace caskwell
