/*
 * Reads the [PACING] section of services.ini into PacingSettings and turns them into download
 * limits. The retry bound is always set, and a shared pacer is added only for a positive page
 * rate. number checks each value and falls back to the default with a warning.
 */
#include "session/pacing_settings.h"

#include "config/ini_file.h"
#include "web/request_pacer.h"

#include <charconv>
#include <optional>

namespace caskwell {

namespace {

constexpr std::string_view section = "PACING";

// The value of a [PACING] key when it is a number within [least, most] (a whole one when
// `whole`); a value that is there but is not adds a warning.
std::optional<double> number(const IniDocument& file, std::string_view key, double least,
                             double most, bool whole, std::string& warnings) {
    const std::optional<std::string> text = file.value(section, key);
    if (!text || text->empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(text->data(), text->data() + text->size(), value, std::chars_format::fixed);
    if (error == std::errc() && end == text->data() + text->size() && value >= least &&
        value <= most && (!whole || value == static_cast<double>(static_cast<long long>(value))))
        return value;
    // The range is printed as whole numbers, even for a fractional setting.
    warnings += "services.ini 的 [PACING] " + std::string(key) + "=" + *text + " 不是 " +
                std::to_string(static_cast<long long>(least)) + " 到 " +
                std::to_string(static_cast<long long>(most)) + " 之间的" + (whole ? "整数" : "数") +
                "，用默认值\n";
    return std::nullopt;
}

} // namespace

PacingSettings loadPacingSettings(const AppHome& home, std::string& warnings) {
    const IniDocument file = IniFile(home.servicesFile(), IniEncoding::GbkOrUtf8).document();
    PacingSettings pacing;
    if (const auto rate = number(file, "page_per_second", 0, 100, false, warnings))
        pacing.pagesPerSecond = *rate;
    if (const auto seconds = number(file, "retry_after_max_seconds", 0, 3600, true, warnings))
        pacing.retryAfterMax = std::chrono::seconds(static_cast<long long>(*seconds));
    return pacing;
}

WebLimits pacedLimits(WebLimits limits, const PacingSettings& pacing, const ServiceHosts& hosts) {
    limits.retryAfterMax = pacing.retryAfterMax;
    // A rate of 0 adds no pacer, so pages are not capped.
    if (pacing.pagesPerSecond > 0)
        limits.pacer =
            std::make_shared<RequestPacer>(pacing.pagesPerSecond, marketplacePageHosts(hosts));
    return limits;
}

} // namespace caskwell
