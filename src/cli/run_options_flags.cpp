/*
 * Registers the wizard's choices as options on a CLI11 command and later turns the parsed flags
 * into RunOptions. addRunOptionFlags must run before parsing so CLI11 fills the RunOptionFlags.
 * applyRunOptionFlags runs afterwards: it builds WizardChoices from the flags and hands them to
 * applyWizardChoices, so the flags pass the same checks as the wizard's controls. A division by
 * zero is refused at parse time; other price mistakes come back as refusal text.
 */
#include "cli/run_options_flags.h"

#include "config/wizard_choices.h"
#include "text/numbers.h"
#include "text/text_search.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <optional>
#include <string_view>

namespace caskwell {

namespace {

// "div" with an operand that reads as zero: every price would become infinite.
bool dividesByZero(std::string_view price) {
    // Only "div:" is checked here, so "mul:0" passes. For "div:0.0", strtod reads 0.0 and the
    // price is refused.
    if (!price.starts_with("div:"))
        return false;
    const std::optional<std::string> operand = plainOperand(price.substr(4));
    return operand && std::strtod(operand->c_str(), nullptr) == 0.0;
}

} // namespace

void addRunOptionFlags(CLI::App& command, RunOptionFlags& flags) {
    command
        .add_option("--price", flags.price,
                    "adjust every price: add, sub, mul or div, a colon and the operand")
        ->check([](const std::string& price) {
            // A CLI11 validator accepts the value when it returns an empty string; any other
            // string is the error message.
            return dividesByZero(price) ? "不能除以 0：" + price : std::string();
        });
    command.add_flag("--round-yuan", flags.roundYuan, "round adjusted prices to whole yuan");
    command.add_flag("--brand-other", flags.brandOther, "give the brand the value other/其他");
    command.add_flag("--clean-title", flags.cleanTitle,
                     "remove brand and banned words from titles");
    command.add_flag("--swap-images", flags.swapImages, "swap the first and third main image");
    command.add_flag("--source-link", flags.sourceLink,
                     "append a hidden link to the source item to each description");
    CLI::Option* mend =
        command.add_flag("--mend", flags.mend,
                         "mend what the listing program would refuse where the remedy is certain");
    // Because of excludes, giving both --mend and --no-mend is a usage error rather than one flag
    // silently winning.
    command
        .add_flag("--no-mend", flags.noMend,
                  "do not mend (default: as the desktop program last chose)")
        ->excludes(mend);
}

bool applyRunOptionFlags(const RunOptionFlags& flags, RunOptions& options, std::string& refusal) {
    WizardChoices controls;
    if (!flags.price.empty()) {
        // Without a colon the whole text is the operator word, so "mul" gives the operator mul
        // with an empty operand.
        const std::string word =
            contains(flags.price, ":") ? textBefore(flags.price, ":") : flags.price;
        const std::optional<ArithmeticOperator> op = operatorOfWord(word);
        if (!op) {
            refusal = "--price 的写法是 add|sub|mul|div:数值，例如 mul:1.5";
            return false;
        }
        controls.adjustPrice = true;
        controls.priceOperator = *op;
        const std::string operand =
            contains(flags.price, ":") ? flags.price.substr(word.size() + 1) : "";
        const std::optional<std::string> plain = plainOperand(operand);
        // An empty operand is not refused here; operandText becomes "" and applyWizardChoices
        // decides whether to accept it.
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
    // --mend forces mending on and --no-mend forces it off; with neither, the value already in
    // options.mend is kept.
    controls.mend = flags.mend || (options.mend && !flags.noMend);
    const WizardChoicesOutcome outcome = applyWizardChoices(controls, options);
    if (!outcome.accepted) {
        // A rejection that carries no refusal leaves the refusal text empty.
        refusal = outcome.refusal ? outcome.refusal->text : "";
        return false;
    }
    // `options` is replaced only on acceptance; after any refusal it is left as it came in.
    options = outcome.options;
    return true;
}

} // namespace caskwell
