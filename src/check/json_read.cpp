#include "check/json_read.h"

namespace caskwell {

namespace {

constexpr int deepestNesting = 64;

} // namespace

std::optional<nlohmann::json> readJson(std::string_view text) {
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t depthCheck =
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            // The outermost array or object starts at depth 0.
            const bool opens = event == nlohmann::json::parse_event_t::array_start ||
                               event == nlohmann::json::parse_event_t::object_start;
            if (opens && depth >= deepestNesting)
                tooDeep = true;
            return !tooDeep;
        };
    nlohmann::json value = nlohmann::json::parse(text, depthCheck, false);
    if (tooDeep || value.is_discarded())
        return std::nullopt;
    return value;
}

std::string canonicalJson(const nlohmann::json& value) {
    // Members are kept sorted by name; text that is no UTF-8 becomes U+FFFD rather than an error.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace caskwell
