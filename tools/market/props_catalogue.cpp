/*
 * Writes a category's properties as the property tool's JSON. catalogueJson calls propJson for
 * each property, propJson calls valueJson for each value, and every name passes through
 * jsonString. Member order is written by hand in alphabetical key order, so a new member must be
 * placed by its key. sort_order is the 1-based position in the vector.
 */
#include "market/props_catalogue.h"

namespace caskwell::market {

namespace {

std::string flag(bool value) {
    return value ? "true" : "false";
}

std::string valueJson(const Catalogue& catalogue, const Prop& prop, const PropValue& value,
                      std::size_t order) {
    // cid is inserted unquoted, as a JSON number, so it must hold a number's text.
    return "{\"cid\":" + catalogue.cid + ",\"is_parent\":false,\"name\":" + jsonString(value.name) +
           ",\"name_alias\":" + jsonString(value.name) + ",\"pid\":" + std::to_string(prop.pid) +
           ",\"prop_name\":" + jsonString(prop.name) + ",\"sort_order\":" + std::to_string(order) +
           ",\"status\":\"normal\",\"vid\":" + std::to_string(value.vid) + "}";
}

std::string propJson(const Catalogue& catalogue, const Prop& prop, std::size_t order) {
    // is_allow_alias takes the sale flag too, so it always equals is_sale_prop.
    std::string json =
        "{\"child_template\":\"\",\"is_allow_alias\":" + flag(prop.sale) +
        ",\"is_color_prop\":" + flag(prop.colour) + ",\"is_enum_prop\":" + flag(prop.enumerated) +
        ",\"is_input_prop\":" + flag(prop.input) + ",\"is_item_prop\":" + flag(prop.item) +
        ",\"is_key_prop\":" + flag(prop.key) + ",\"is_sale_prop\":" + flag(prop.sale) +
        ",\"multi\":" + flag(prop.multi) + ",\"must\":" + flag(prop.must) +
        ",\"name\":" + jsonString(prop.name) + ",\"parent_pid\":" + std::to_string(prop.parentPid) +
        ",\"parent_vid\":" + std::to_string(prop.parentVid) +
        ",\"pid\":" + std::to_string(prop.pid);
    // A property without values gets no prop_values member at all, rather than an empty list.
    if (!prop.values.empty()) {
        json += ",\"prop_values\":{\"prop_value\":[";
        for (std::size_t i = 0; i < prop.values.size(); ++i)
            json += (i == 0 ? "" : ",") + valueJson(catalogue, prop, prop.values[i], i + 1);
        json += "]}";
    }
    return json + ",\"sort_order\":" + std::to_string(order) + ",\"status\":\"normal\"}";
}

} // namespace

std::string jsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        // Only these three characters get a backslash, and every other byte, UTF-8 included, is
        // copied. "尺寸/规格" becomes "尺寸\/规格" in quotes.
        if (c == '"' || c == '\\' || c == '/')
            json += '\\';
        json += c;
    }
    return json + "\"";
}

std::string catalogueJson(const Catalogue& catalogue) {
    std::string json = "{\"item_props_get_response\":{\"item_props\":{\"item_prop\":[";
    for (std::size_t i = 0; i < catalogue.props.size(); ++i)
        json += (i == 0 ? "" : ",") + propJson(catalogue, catalogue.props[i], i + 1);
    // last_modified is fixed text, the same for every catalogue.
    return json + "]},\"last_modified\":\"2016-08-01 10:00:00\"}}";
}

} // namespace caskwell::market
