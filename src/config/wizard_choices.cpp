#include "config/wizard_choices.h"

#include "text/numbers.h"

namespace caskwell {

WizardChoicesOutcome applyWizardChoices(const WizardChoices& controls, const RunOptions& current) {
    RunOptions options = current;
    if (controls.adjustPrice) {
        if (controls.operandText.empty())
            return {false, current, UserMessage{"选择调整价格后，加减乘除后的空格不能为空！", ""}};
        options.priceOperator = controls.priceOperator;
        options.priceOperand = readNumber(controls.operandText);
        options.roundToWholeYuan = controls.roundToWholeYuan;
    }
    options.adjustPrice = controls.adjustPrice;
    options.titleCleaning = controls.titleCleaning;
    options.swapImages = controls.swapImages;
    options.addSourceLink = controls.addSourceLink;
    options.brandOther = controls.brandOther;
    options.mend = controls.mend;
    return {true, options, std::nullopt};
}

} // namespace caskwell
