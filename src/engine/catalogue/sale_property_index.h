#pragma once
// The sale-property test of attribute mapping answered from one pass over the catalogue. The
// test asks for each attribute whether the catalogue holds a property object of a given form;
// searching a catalogue of hundreds of KB for every form of every attribute cost more than all
// the rest of an item.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

class SalePropertyIndex {
public:
    // Reads `catalogueText`, which must outlive the index and stay unchanged.
    explicit SalePropertyIndex(std::string_view catalogueText);

    // The same answer as salePropertyForm(catalogueText, name, colour).
    std::optional<int> form(std::string_view name, bool colour) const;

private:
    std::string_view catalogueText_;
    // Per property name, a bit for every form present; the colour properties apart.
    std::map<std::string, unsigned, std::less<>> forms_[2];
};

} // namespace caskwell
