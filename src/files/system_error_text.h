#pragma once
// What the system said went wrong with a file, in the words the shop owner reads.

#include <string>
#include <system_error>

namespace caskwell {

// The Chinese text of a system error number ("没有那个文件或目录" for ENOENT); one the table
// does not know is named by its number.
std::string systemErrorText(int errorNumber);
std::string systemErrorText(const std::error_code& error);

} // namespace caskwell
