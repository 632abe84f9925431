#pragma once
// A category's properties and their values, written as the target marketplace's property tool
// writes them: compact JSON, members of every object in the alphabetical order of their keys,
// and "/" inside a string written "\/".

#include <cstdint>
#include <string>
#include <vector>

namespace caskwell::market {

struct PropValue {
    std::int64_t vid{};
    std::string name{};
};

struct Prop {
    std::int64_t pid{};
    std::string name{};
    bool colour = false;
    bool enumerated = true;
    bool input = false;
    bool item = false;
    bool key = false;
    bool sale = false;
    bool multi = false;
    bool must = false;
    std::int64_t parentPid = 0; // with parentVid: the value this property hangs on
    std::int64_t parentVid = 0;
    std::vector<PropValue> values{};
};

struct Catalogue {
    std::string cid{};
    std::vector<Prop> props{};
};

// The property tool's answer for `catalogue`.
std::string catalogueJson(const Catalogue& catalogue);

// `text` as a JSON string, quotes included, with "/" written "\/".
std::string jsonString(const std::string& text);

} // namespace caskwell::market
