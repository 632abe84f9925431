#include "engine/description/description_text.h"

#include "text/gbk_codec.h"
#include "text/text_search.h"

namespace caskwell {

std::string descriptionAddress(std::string_view pageText) {
    return textBetween(pageText, "data-tfs-url=#引号", "\"");
}

std::string offerDetailsDescription(std::string_view documentText) {
    const std::string content =
        textBetween(documentText, "var offer_details={#引号content#引号:#引号", "#引号};");
    return replaceAll(content, "\\", "");
}

std::string legacyDescription(std::string_view documentText) {
    return replaceAll(textBetween(documentText, "var desc='", "';"), "=\"//", "=\"http://");
}

std::string packageDescription(std::string_view description) {
    return replaceAll(replaceAll(description, "\"", "\"\""), "_.webp", "");
}

std::string withoutEmptySources(std::string_view description) {
    return replaceAll(description, "src=\"\"\"\"", "");
}

std::string hiddenSourceLink(std::string_view detailAddress) {
    const std::string address(detailAddress);
    return "</p><#1#1#1=\"\"" + address + "\"\"><span style=\"\"color:#ffffff;\"\">" + address +
           "</span>#2#2";
}

} // namespace caskwell
