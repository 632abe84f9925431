#pragma once
// The Taobao Assistant 5.x CSV file: a fixed three-line header, then the rows, all in GBK.

#include <string>
#include <string_view>

namespace caskwell {

// The header: the version line and the English and Chinese column names, each ending in "\r\n".
std::string_view taobaoHeaderText();

// The file's bytes for the rows in `packageText`: header in front, quote placeholders resolved,
// GBK without a byte-order mark.
std::string taobaoPackageBytes(std::string_view packageText);

} // namespace caskwell
