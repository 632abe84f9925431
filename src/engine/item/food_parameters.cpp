#include "engine/item/food_parameters.h"

#include "text/dates.h"
#include "text/text_search.h"

#include <algorithm>
#include <array>
#include <optional>

namespace caskwell {

namespace {

constexpr std::array<std::string_view, 4> foodTriggers{
    "食品添加剂:", "配料表:", "水果种类:", "生产许可证编号:"};

// The labels whose entries leave attrText, in the order they are removed.
constexpr std::array<std::string_view, 10> foodLabels{
    "厂家联系方式:", "产品标准号:", "厂名:",     "厂址:",           "食品添加剂:",
    "配料表:",       "保质期:",     "储藏方法:", "生产许可证编号:", "生产日期:"};

constexpr std::string_view rangeSeparator = " 至 ";

// Labels are attribute names: one counts only where an entry starts, at the start of attrText or
// after the ";" of the entry before, so "厂名:" is not found inside "生产厂名:".
std::string entryStart(std::string_view label) {
    return ";" + std::string(label);
}

bool hasEntry(std::string_view attrText, std::string_view label) {
    return contains(";" + std::string(attrText), entryStart(label));
}

std::string valueOf(std::string_view attrText, std::string_view label) {
    return textBetween(";" + std::string(attrText), entryStart(label), ";");
}

// attrText without every entry that is exactly `entry` (a label, its value and ";").
std::string withoutEntry(std::string_view attrText, std::string_view entry) {
    std::string text = ";" + std::string(attrText);
    const std::string bounded = ";" + std::string(entry);
    for (std::size_t at = text.find(bounded); at != std::string::npos; at = text.find(bounded, at))
        text.erase(at + 1, entry.size());
    return text.substr(1);
}

std::string shiftedDate(const std::optional<CalendarDate>& date, int days) {
    return date ? formatDate(addDays(*date, days)) : std::string();
}

// The production and stock dates following "product_date_end:", read from the production
// period "begin 至 end": the stock period runs from the day after production ends to a week
// after that.
std::string datePart(std::string_view attrText) {
    const std::string period = valueOf(attrText, "生产日期:") + ";";
    const std::string end = textBetween(period, rangeSeparator, ";");
    if (end.empty())
        return ";product_date_start:;stock_date_end:;stock_date_start:;";
    const std::optional<CalendarDate> endDate = readDate(end);
    const std::string begin = textBefore(period, rangeSeparator);
    return formatDate(endDate) + ";product_date_start:" + formatDate(readDate(begin)) +
           ";stock_date_end:" + shiftedDate(endDate, 8) +
           ";stock_date_start:" + shiftedDate(endDate, 1);
}

} // namespace

std::string extractFoodParameters(std::string& attrText) {
    const bool isFood = std::ranges::any_of(
        foodTriggers, [&](std::string_view trigger) { return hasEntry(attrText, trigger); });
    if (!isFood)
        return {};

    const std::string factory = valueOf(attrText, "厂名:");
    std::string parameters =
        "contact:" + valueOf(attrText, "厂家联系方式:") +
        ";design_code:" + valueOf(attrText, "产品标准号:") + ";factory:" + factory +
        ";factory_site:" + valueOf(attrText, "厂址:") +
        ";food_additive:" + valueOf(attrText, "食品添加剂:") +
        ";mix:" + valueOf(attrText, "配料表:") + ";period:" + valueOf(attrText, "保质期:") +
        ";plan_storage:" + valueOf(attrText, "储藏方法:") +
        ";prd_license_no:" + valueOf(attrText, "生产许可证编号:") +
        ";product_date_end:" + datePart(attrText) + ";supplier:" + factory + ";";
    // A full-width comma keeps the package cell free of separators.
    parameters = replaceAll(parameters, ",", "，");

    for (const std::string_view label : foodLabels) {
        const std::string entry = std::string(label) + valueOf(attrText, label) + ";";
        attrText = withoutEntry(attrText, entry);
    }
    return parameters;
}

Outcome readFoodParameters(JobServices&, const RunContext&, ItemWork& work) {
    work.record.foodparame = extractFoodParameters(work.attrText);
    return {};
}

} // namespace caskwell
