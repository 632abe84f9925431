/*
 * Reads the [LIMITS] section of services.ini into WebLimits. It starts from the defaults and
 * replaces each value that wholeNumber accepts.
 */
#include "session/web_limit_settings.h"

#include "config/ini_file.h"

#include <charconv>
#include <optional>
#include <string>

namespace caskwell {

namespace {

// The value of a [LIMITS] key when it is a whole number within [least, most]; a value that is
// there but is not adds a warning.
std::optional<long long> wholeNumber(const IniDocument& file, std::string_view key, long long least,
                                     long long most, std::string& warnings) {
    const std::optional<std::string> text = file.value("LIMITS", key);
    if (!text || text->empty())
        return std::nullopt;
    long long value = 0;
    // Only base-10 digits with an optional minus are parsed, and the whole text must be consumed,
    // so 10MB or 1.5 gives a warning.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error == std::errc() && end == text->data() + text->size() && value >= least &&
        value <= most)
        return value;
    warnings += "services.ini 的 [LIMITS] " + std::string(key) + "=" + *text + " 不是 " +
                std::to_string(least) + " 到 " + std::to_string(most) + " 之间的整数，用默认值\n";
    return std::nullopt;
}

} // namespace

WebLimits loadWebLimits(const AppHome& home, std::string& warnings) {
    const IniDocument file = IniFile(home.servicesFile(), IniEncoding::GbkOrUtf8).document();
    WebLimits limits;
    // Sizes are given in MiB: page_mb = 8 gives 8 × 1048576 = 8388608 bytes.
    constexpr long long mebibyte = 1 << 20;
    // The 4096 MiB cap times 2^20 is 2^32, which is computed in long long so the product does not
    // overflow.
    constexpr long long largestMb = 4096;
    if (const auto mb = wholeNumber(file, "page_mb", 1, largestMb, warnings))
        limits.pageBytes = static_cast<std::size_t>(*mb * mebibyte);
    if (const auto mb = wholeNumber(file, "picture_mb", 1, largestMb, warnings))
        limits.pictureBytes = static_cast<std::size_t>(*mb * mebibyte);
    if (const auto seconds = wholeNumber(file, "total_seconds", 1, 86400, warnings))
        limits.total = std::chrono::seconds(*seconds);
    if (const auto retries = wholeNumber(file, "retries", 0, 10, warnings))
        limits.retries = static_cast<int>(*retries);
    // Retry delays range from 0 up to one minute.
    if (const auto delay = wholeNumber(file, "retry_delay_ms", 0, 60'000, warnings))
        limits.retryDelay = std::chrono::milliseconds(*delay);
    return limits;
}

} // namespace caskwell
