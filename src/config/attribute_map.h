#pragma once
// The user's attribute map: lines of a 1688 attribute name, "==" and the Taobao attribute name,
// each ended by "\r\n".

#include "config/user_message.h"

#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

struct AddPairOutcome {
    bool added = false;
    std::string mapText;                // the map with the new line; unchanged when refused
    std::optional<UserMessage> refusal; // shown when a name is missing
};

// "添加一个新属性匹配": appends upper + "==" + lower + "\r\n" to the map. When either name is
// empty nothing changes and the host shows the refusal.
AddPairOutcome addAttributePair(std::string_view mapText, std::string_view upper,
                                std::string_view lower);

// A line of the map that names an attribute.
struct AttributeMapLine {
    std::size_t index = 0; // the line's place in the map, from 0
    std::string target;    // the text after "==" up to the line's end
    bool operator==(const AttributeMapLine&) const = default;
};

// The map line of `name`: the first line that begins with `name` + "=="; nothing when no line
// begins so.
std::optional<AttributeMapLine> attributeMapLine(std::string_view mapText, std::string_view name);

} // namespace caskwell
