#pragma once
// The program's texts (UTF-8) as the toolkit's strings.

#include <QString>

#include <string_view>

namespace caskwell {

inline QString qText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace caskwell
