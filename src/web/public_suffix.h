#pragma once
// The public suffixes ("com", "com.cn", "github.io"…) under which anybody can register a name, as
// libpsl knows them: the system's list when it is newer than the library's own.

#include <string_view>

namespace caskwell {

// Whether `domain` (lower-case, without a leading ".") is a public suffix; a label the list does
// not know counts as one, as browsers count it.
bool isPublicSuffix(std::string_view domain);

} // namespace caskwell
