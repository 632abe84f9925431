#pragma once
// The JSON columns of a Business Assistant package read with nlohmann-json. A text nested deeper
// than 64 levels counts as malformed: no package the programs write comes near that.

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace caskwell {

// The value of `text` (white space around it allowed); nothing when it is not well-formed JSON.
std::optional<nlohmann::json> readJson(std::string_view text);

// The value as compact JSON with an object's members sorted by name, so that two values with the
// same content give the same text.
std::string canonicalJson(const nlohmann::json& value);

} // namespace caskwell
