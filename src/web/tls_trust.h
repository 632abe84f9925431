#pragma once
// Which servers downloads trust: the system's certificate authorities, always, plus those of an
// extra file the user names (services.ini, [TLS] ca_file), such as the sample marketplace's.
// Certificates are verified on every request.

#include <curl/curl.h>

#include <cstdint>
#include <filesystem>

namespace caskwell {

// Trusts the certificates of the PEM file at `path` in addition to the system's; an empty path
// trusts the system's only. False (and nothing extra trusted) when the file holds no readable
// certificate. Connections and TLS sessions made under the previous trust are not reused.
bool setExtraCaFile(const std::filesystem::path& path);

// Reads the trusted certificates now, so that the first secure connection does not pay for it.
// Connections read them on first use otherwise.
void loadTlsTrust();

// For the web client's own handles: changes whenever the trust changes, so that kept
// connections can be dropped.
std::uint64_t trustGeneration();

// For the web client's own handles: turns certificate verification on with the extra trust.
void applyTlsTrust(CURL* curl);

} // namespace caskwell
