#pragma once
// A small JSON reader for the JSON columns of a Business Assistant package: it tells whether a
// text is well formed and gives its structure. Nesting deeper than 64 levels counts as malformed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    std::string text; // a string's content (escapes resolved), a number's or literal's text
    std::vector<std::string> keys; // an object's member names, in order
    std::vector<JsonValue> items;  // an array's elements, or an object's member values

    // The value of an object's member; nullptr when there is none.
    const JsonValue* member(std::string_view key) const;
};

// The value of `text` (white space around it allowed); nullopt when it is not well-formed JSON.
std::optional<JsonValue> parseJson(std::string_view text);

// `text` as a JSON string: quoted, with quotes, backslashes and control characters escaped.
std::string jsonQuoted(std::string_view text);

// The value written back as compact JSON with an object's members sorted by name, so that two
// values with the same content give the same text.
std::string canonicalJson(const JsonValue& value);

} // namespace caskwell
