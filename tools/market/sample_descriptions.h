#pragma once
// The description documents of the sample items, served below "/desc/<name>.js". The
// marketplace writes a description in one of two forms: the newer
// var offer_details={"content":"..."}; with every double quote of the HTML escaped, and the older
// var desc='...'; whose addresses often leave out the scheme (src="//host/...").

#include "market/http_message.h"

#include <string>
#include <string_view>

namespace caskwell::market {

enum class DescriptionForm { OfferDetails, LegacyDesc };

struct SampleDescription {
    std::string name;
    DescriptionForm form;
    std::string html; // with the address placeholders of page_addresses.h
};

// The description of that name; nullptr when there is none.
const SampleDescription* findSampleDescription(std::string_view name);

// The document of a description as text (UTF-8), addresses filled in for `request`.
std::string descriptionDocumentText(const SampleDescription& description, const Request& request);

// Answers "/desc/<name>.js" with the document in GBK (GB18030, so every character arrives); an
// unknown name gets status 404 and an empty body.
void answerDescription(const Request& request, Response& response);

} // namespace caskwell::market
