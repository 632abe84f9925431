#pragma once
// The RC4 stream cipher, which the maker's catalogue service expects its request parameter in.
// Enciphering and deciphering are the same operation.

#include <string>
#include <string_view>

namespace caskwell {

// `bytes` combined with the key stream of `key`; an empty key leaves the bytes as they are.
std::string rc4(std::string_view key, std::string_view bytes);

} // namespace caskwell
