#pragma once
// The target marketplace's categories as the sample marketplace knows them: which search
// keyword finds which category, the property catalogue of each category, and how each source of
// a catalogue (the property tool, the maker's archive service, the auxiliary service) answers
// for it. tools/market/README.md lists them.

#include "market/props_catalogue.h"

#include <optional>
#include <string>
#include <string_view>

namespace caskwell::market {

struct CategoryHit {
    std::string sid; // the category id as the search writes it (not always digits)
    std::string name;
};

// The category the search finds for `keyword` (UTF-8); nothing when it finds none.
std::optional<CategoryHit> categoryForKeyword(std::string_view keyword);

enum class PropertyToolAnswer {
    Catalogue,
    NoPermission, // "Insufficient isv permissions"
    BadGateway,   // "502 Bad Gateway"
    LoginPage,    // the login page, which ends its error block with "登录的错误信息结束"
    ShortReply,   // a well-formed reply too short to be a catalogue
};

enum class ArchiveAnswer {
    Catalogue,                // a zip holding <cid>.txt
    CatalogueAndStrayMembers, // the same, plus members named "../..." and "/..."
    EmptyArchive,             // a zip without members
    ZipBomb,                  // a zip whose <cid>.txt unpacks to 1 GiB of zeros
    Nothing,                  // no body
};

enum class AuxiliaryAnswer {
    Catalogue, // gzip-compressed GBK text
    NotGzip,   // an error page, not compressed
    GzipBomb,  // about 1 MB that unpacks to 1 GiB of zeros
    Nothing,   // no body
};

struct CategorySources {
    PropertyToolAnswer propertyTool = PropertyToolAnswer::ShortReply;
    ArchiveAnswer archive = ArchiveAnswer::Nothing;
    AuxiliaryAnswer auxiliary = AuxiliaryAnswer::Nothing;
    Catalogue catalogue; // what a source that has the catalogue gives
};

// The sources of category `cid`; for a category the marketplace does not know, sources that
// have no catalogue.
CategorySources sourcesOf(std::string_view cid);

} // namespace caskwell::market
