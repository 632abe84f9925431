/*
 * Checks the wizard's price-adjustment entries and, when they pass, copies every choice into a
 * copy of the current run options. plainOperand turns the operand box into plain ASCII first, so
 * readNumber only ever sees digits and at most one stop. A refused outcome carries `current`
 * unchanged.
 */
#include "config/wizard_choices.h"

#include "text/numbers.h"

namespace caskwell {

// Walks the text one character at a time, a full-width sequence taking three bytes. For example
// "１.5" gives "1.5", "1..5" is refused at the second stop, and "." is refused for want of a digit.
std::optional<std::string> plainOperand(std::string_view text) {
    // In UTF-8 the full-width digits "０".."９" are EF BC 90..99, the full stop "．" is EF BC 8E.
    constexpr std::string_view fullWidthLead = "\xEF\xBC";
    std::string ascii;
    bool digit = false;
    bool stop = false;
    while (!text.empty()) {
        char c = text.front();
        std::size_t length = 1;
        // Any sequence starting EF BC takes three bytes. A third byte that is neither a digit nor
        // the stop leaves c as the lead byte, which the checks below refuse.
        if (text.size() >= 3 && text.starts_with(fullWidthLead)) {
            const auto last = static_cast<unsigned char>(text[2]);
            if (last >= 0x90 && last <= 0x99)
                c = static_cast<char>('0' + (last - 0x90));
            else if (last == 0x8E)
                c = '.';
            length = 3;
        }
        // A second stop is not a digit either, so it falls through to the refusal.
        if (c == '.' && !stop)
            stop = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return std::nullopt;
        ascii += c;
        text.remove_prefix(length);
    }
    // Also covers an empty text, where the loop never runs.
    if (!digit)
        return std::nullopt;
    return ascii;
}

// The checks run in order (empty, not plain, no operator), and the first one that fails returns,
// so no part of the controls is stored.
WizardChoicesOutcome applyWizardChoices(const WizardChoices& controls, const RunOptions& current) {
    RunOptions options = current;
    if (controls.adjustPrice) {
        if (controls.operandText.empty())
            return {false, current, UserMessage{"选择调整价格后，加减乘除后的空格不能为空！", ""}};
        const std::optional<std::string> operand = plainOperand(controls.operandText);
        if (!operand)
            return {false, current,
                    UserMessage{
                        "调整价格的数值必须是不带符号的数，例如 1.5：" + controls.operandText, ""}};
        if (!controls.priceOperator)
            return {false, current, UserMessage{"选择调整价格后，请选择加、减、乘或除！", ""}};
        // Only set when the box is ticked; unticked, the previous operator, operand and rounding
        // stay.
        options.priceOperator = controls.priceOperator;
        options.priceOperand = readNumber(*operand);
        options.roundToWholeYuan = controls.roundToWholeYuan;
    }
    // These flags are copied whether or not the price is adjusted.
    options.adjustPrice = controls.adjustPrice;
    options.titleCleaning = controls.titleCleaning;
    options.swapImages = controls.swapImages;
    options.addSourceLink = controls.addSourceLink;
    options.brandOther = controls.brandOther;
    options.mend = controls.mend;
    return {true, options, std::nullopt};
}

} // namespace caskwell
