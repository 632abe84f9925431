// The item pages and the services an item copy uses:
//   /offer/<offerId>.html   item pages of the sample items (sample_items.cpp)
//   /desc/<name>.js         description documents (sample_descriptions.cpp)
//   /img/<name>.<ext>       pictures (sample_pictures.h)
// and the groups it registers besides (route_groups.h).
#include "market/offer_pages.h"
#include "market/route_groups.h"
#include "market/sample_descriptions.h"
#include "market/sample_pictures.h"

namespace caskwell::market {

void addItemRoutes(Router& router) {
    router.addPrefix("/offer/", answerItemPage);
    router.addPrefix("/desc/", answerDescription);
    router.addPrefix("/img/", [](const Request& request, Response& response) {
        std::optional<ServedPicture> picture =
            servedPicture(std::string_view(request.path).substr(std::string_view("/img/").size()));
        if (!picture) {
            response.status = 404;
            response.addHeader("Content-Type", "text/html");
            response.body = "404 Not Found";
            return;
        }
        response.status = picture->status;
        response.addHeader("Content-Type", std::move(picture->contentType));
        response.body = std::move(picture->body);
        if (picture->cut)
            response.fault = Fault::CutUnframed;
    });
    addCatalogueRoutes(router);
    addMakerPageRoutes(router);
}

} // namespace caskwell::market
