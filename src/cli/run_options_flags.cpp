#include "cli/run_options_flags.h"

#include "config/wizard_choices.h"
#include "text/text_search.h"

#include <CLI/CLI.hpp>

#include <map>
#include <string_view>

namespace caskwell {

void addRunOptionFlags(CLI::App& command, RunOptionFlags& flags) {
    command.add_option("--price", flags.price,
                       "adjust every price: add, sub, mul or div, a colon and the operand");
    command.add_flag("--round-yuan", flags.roundYuan, "round adjusted prices to whole yuan");
    command.add_flag("--brand-other", flags.brandOther, "give the brand the value other/其他");
    command.add_flag("--clean-title", flags.cleanTitle,
                     "remove brand and banned words from titles");
    command.add_flag("--swap-images", flags.swapImages, "swap the first and third main image");
    command.add_flag("--source-link", flags.sourceLink,
                     "append a hidden link to the source item to each description");
}

bool applyRunOptionFlags(const RunOptionFlags& flags, RunOptions& options, std::string& refusal) {
    static const std::map<std::string, ArithmeticOperator, std::less<>> operators{
        {"add", ArithmeticOperator::Add},
        {"sub", ArithmeticOperator::Subtract},
        {"mul", ArithmeticOperator::Multiply},
        {"div", ArithmeticOperator::Divide}};
    WizardChoices controls;
    if (!flags.price.empty()) {
        const std::string word =
            contains(flags.price, ":") ? textBefore(flags.price, ":") : flags.price;
        const auto found = operators.find(word);
        if (found == operators.end()) {
            refusal = "--price 的写法是 add|sub|mul|div:数值，例如 mul:1.5";
            return false;
        }
        controls.adjustPrice = true;
        controls.priceOperator = found->second;
        const std::string operand =
            contains(flags.price, ":") ? flags.price.substr(word.size() + 1) : "";
        const std::optional<std::string> plain = plainOperand(operand);
        if (!operand.empty() && !plain) {
            refusal = "--price 的数值必须是不带符号的数，例如 mul:1.5：" + operand;
            return false;
        }
        controls.operandText = plain.value_or("");
        controls.roundToWholeYuan = flags.roundYuan;
    }
    controls.titleCleaning = flags.cleanTitle;
    controls.swapImages = flags.swapImages;
    controls.addSourceLink = flags.sourceLink;
    controls.brandOther = flags.brandOther;
    const WizardChoicesOutcome outcome = applyWizardChoices(controls, options);
    if (!outcome.accepted) {
        refusal = outcome.refusal ? outcome.refusal->text : "";
        return false;
    }
    options = outcome.options;
    return true;
}

} // namespace caskwell
