#pragma once
// A package file's text as both package kinds lay it out: three header lines (the tool line, the
// column names, their Chinese captions), then the item rows.

#include "check/package_problem.h"

#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

struct PackageText {
    PackageKind kind = PackageKind::Taobao;
    std::string header[3];
    std::size_t rowsAt = 0; // where the rows start in `text`
    std::string text;       // UTF-8, or a Taobao package's own GBK bytes (see readPackageText)
    std::size_t closingZeros = 0; // the zero units a Business Assistant file ends with

    std::string_view rows() const { return std::string_view(text).substr(rowsAt); }
    char separator() const { return kind == PackageKind::Biz ? '\t' : ','; }
};

// The package in `bytes`; nullopt when they are neither kind. A Business Assistant file is
// decoded from UTF-16; a Taobao file from GBK, or with `keepGbk` left as its bytes (no GBK
// character holds a byte of the separators, quotes or line ends).
std::optional<PackageText> readPackageText(std::string_view bytes, bool keepGbk = false);

// The file bytes of a package text read by readPackageText.
std::string packageTextBytes(const PackageText& package, bool keptGbk = false);

} // namespace caskwell
