#include "web/web.h"

#include "web/fallback_fetch.h"
#include "web/fetch.h"
#include "web/timed_download.h"

namespace caskwell {

Web& webClient() {
    static WebClient client;
    return client;
}

Download WebClient::page(std::string_view url) {
    return fetch(url);
}

Download WebClient::page(const PageRequest& request) {
    return fetch(request.url, request.method, request.postText, request.cookies,
                 request.extraHeaders);
}

Download WebClient::picture(std::string_view url) {
    return fetchPicture(url);
}

Download WebClient::pictureAgain(std::string_view url) {
    return imageRefetch(url);
}

Download WebClient::timed(std::string_view url, Tries tries) {
    return timedDownload(url, tries);
}

Download WebClient::timedPicture(std::string_view url) {
    return timedDownload(url, Tries::WithRetries, Body::Picture);
}

} // namespace caskwell
