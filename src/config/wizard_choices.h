#pragma once
// The choices of the generation wizard, apart from its window, turned into the run options at
// confirm. The command line's run-option flags make the same choices and go through the same
// rule.

#include "config/run_options.h"
#include "config/user_message.h"

#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

// The wizard's controls as they stand at confirm (or the flags that stand for them).
struct WizardChoices {
    bool adjustPrice = false;                          // "调整价格"
    std::optional<ArithmeticOperator> priceOperator{}; // none when none was chosen
    std::string operandText{};                         // the operand box
    bool roundToWholeYuan = false; // the rounding list shows "元以下四舍五入"
    bool titleCleaning = false;    // "去除标题中的品牌及违规词"
    bool swapImages = false;       // "第1张主图与第3张主图交换"
    bool addSourceLink = false;    // "在描述末尾加上原宝贝链接（透明方式隐藏）"
    bool brandOther = false;       // "品牌改为“other/其他”"
    bool mend = false;             // "修正可能被拒绝的数据"
};

struct WizardChoicesOutcome {
    bool accepted = false;              // false: nothing stored, the wizard stays open
    RunOptions options;                 // the options to store when accepted
    std::optional<UserMessage> refusal; // shown when not accepted
};

// The operand as plain ASCII when it is a plain non-negative decimal number ("12", "1.5", ".5");
// full-width digits and the full-width full stop count as theirs. Nothing for a sign, a comma, an
// exponent, letters or an empty text, which would otherwise be read as another number.
std::optional<std::string> plainOperand(std::string_view text);

// The operator, operand and rounding are taken over only when "调整价格" is ticked; otherwise
// they keep the values of `current`. With it ticked, an empty operand, an operand that is not a
// plain number and a missing operator are refused: each would change every price into a wrong
// one, or none, without a word.
WizardChoicesOutcome applyWizardChoices(const WizardChoices& controls, const RunOptions& current);

} // namespace caskwell
