#include "session/web_limit_settings.h"

#include "config/ini_file.h"

#include <charconv>
#include <optional>
#include <string>

namespace caskwell {

namespace {

std::optional<long long> wholeNumber(const IniDocument& file, std::string_view key) {
    const std::optional<std::string> text = file.value("LIMITS", key);
    if (!text || text->empty())
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

WebLimits loadWebLimits(const AppHome& home) {
    const IniDocument file = IniFile(home.servicesFile(), IniEncoding::GbkOrUtf8).document();
    WebLimits limits;
    constexpr long long mebibyte = 1 << 20;
    constexpr long long largestMb = 4096;
    if (const auto mb = wholeNumber(file, "page_mb"); mb && *mb > 0 && *mb <= largestMb)
        limits.pageBytes = static_cast<std::size_t>(*mb * mebibyte);
    if (const auto mb = wholeNumber(file, "picture_mb"); mb && *mb > 0 && *mb <= largestMb)
        limits.pictureBytes = static_cast<std::size_t>(*mb * mebibyte);
    if (const auto seconds = wholeNumber(file, "total_seconds");
        seconds && *seconds > 0 && *seconds <= 86400)
        limits.total = std::chrono::seconds(*seconds);
    if (const auto retries = wholeNumber(file, "retries"); retries && *retries <= 10)
        limits.retries = static_cast<int>(*retries);
    if (const auto delay = wholeNumber(file, "retry_delay_ms"); delay && *delay <= 60'000)
        limits.retryDelay = std::chrono::milliseconds(*delay);
    return limits;
}

} // namespace caskwell
