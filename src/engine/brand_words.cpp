/*
 * Fetches the maker's brand and banned words and splits the GBK reply at commas; an unset service
 * host or an empty reply gives an empty word list.
 */
#include "engine/brand_words.h"

#include "text/gbk_codec.h"
#include "text/text_split.h"

namespace caskwell {

BrandWordList parseBrandWords(std::string_view reply) {
    if (reply.empty())
        return {};
    return splitText(fromGbk(reply.substr(1, 100000)), ",");
}

BrandWordList fetchBrandWords(Web& web, const ServiceHosts& hosts) {
    if (hosts.makerServiceHost.empty())
        return {};
    return parseBrandWords(
        web.timed("http://" + hosts.makerServiceHost + "/move/pinpaici.php", Tries::WithRetries)
            .body);
}

} // namespace caskwell
