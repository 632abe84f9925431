/*
 * Tests applyWizardChoices, which takes the wizard's control values and the earlier RunOptions and
 * returns a WizardChoicesOutcome. The outcome is either accepted with new options or refused with
 * a message. The price fields are checked and taken from the controls only when adjustPrice is
 * ticked, and a refusal returns the earlier options unchanged.
 */
#include "config/wizard_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

// Multiply by 1.5 with rounding and title cleaning on, so fields kept from the earlier options can
// be told apart from those taken from the controls.
RunOptions earlierOptions() {
    RunOptions options;
    options.adjustPrice = true;
    options.priceOperator = ArithmeticOperator::Multiply;
    options.priceOperand = 1.5;
    options.roundToWholeYuan = true;
    options.titleCleaning = true;
    return options;
}

TEST(WizardConfirmTest, AnEmptyOperandWithAdjustPriceIsRefused) {
    WizardChoices controls;
    controls.adjustPrice = true;
    controls.priceOperator = ArithmeticOperator::Add;
    controls.swapImages = true;

    // The refusal returns the earlier options whole: swapImages stays off and the operator stays
    // Multiply, though the controls ask for Add and swapped images.
    const WizardChoicesOutcome outcome = applyWizardChoices(controls, earlierOptions());

    EXPECT_FALSE(outcome.accepted);
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->text, "选择调整价格后，加减乘除后的空格不能为空！");
    EXPECT_FALSE(outcome.options.swapImages);
    EXPECT_EQ(outcome.options.priceOperator, ArithmeticOperator::Multiply);

    // Filling the operand is enough. The same controls are then accepted, and every field,
    // swapImages included, comes from them.
    controls.operandText = "10";
    const WizardChoicesOutcome second = applyWizardChoices(controls, earlierOptions());
    EXPECT_TRUE(second.accepted);
    EXPECT_FALSE(second.refusal);
    EXPECT_EQ(second.options.priceOperator, ArithmeticOperator::Add);
    EXPECT_EQ(second.options.priceOperand, 10);
    EXPECT_TRUE(second.options.swapImages);
}

TEST(WizardConfirmTest, PriceFieldsAreTakenOnlyWithAdjustPrice) {
    struct Case {
        const char* name;
        WizardChoices controls;
        RunOptions expected;
    };
    const RunOptions earlier = earlierOptions();
    // Fields outside the price always come from the controls, so titleCleaning, set earlier, is
    // off in the first case. With adjustPrice unticked, the operator, operand and rounding stay as
    // they were earlier, and a filled operand is ignored. When ticked, all three come from the
    // controls, including rounding turned off. Full-width digits and a full-width point parse like
    // ASCII.
    const std::vector<Case> cases{
        {"unticked keeps the earlier price fields",
         {.priceOperator = ArithmeticOperator::Subtract,
          .swapImages = true,
          .addSourceLink = true,
          .brandOther = true,
          .mend = true},
         {.priceOperator = ArithmeticOperator::Multiply,
          .priceOperand = 1.5,
          .roundToWholeYuan = true,
          .brandOther = true,
          .swapImages = true,
          .addSourceLink = true,
          .mend = true}},
        {"unticked ignores a filled operand",
         {.priceOperator = ArithmeticOperator::Subtract, .operandText = "7", .titleCleaning = true},
         {.priceOperator = ArithmeticOperator::Multiply,
          .priceOperand = 1.5,
          .roundToWholeYuan = true,
          .titleCleaning = true}},
        {"ticked takes all three",
         {.adjustPrice = true, .priceOperator = ArithmeticOperator::Divide, .operandText = "2.5"},
         {.adjustPrice = true, .priceOperator = ArithmeticOperator::Divide, .priceOperand = 2.5}},
        {"full-width digits are digits",
         {.adjustPrice = true,
          .priceOperator = ArithmeticOperator::Add,
          .operandText = "１．５",
          .roundToWholeYuan = true},
         {.adjustPrice = true,
          .priceOperator = ArithmeticOperator::Add,
          .priceOperand = 1.5,
          .roundToWholeYuan = true}},
    };
    for (const Case& c : cases) {
        const WizardChoicesOutcome outcome = applyWizardChoices(c.controls, earlier);
        ASSERT_TRUE(outcome.accepted) << c.name;
        const RunOptions& o = outcome.options;
        const RunOptions& e = c.expected;
        EXPECT_EQ(o.adjustPrice, e.adjustPrice) << c.name;
        EXPECT_EQ(o.priceOperator, e.priceOperator) << c.name;
        // An exact comparison of doubles holds because 1.5, 2.5 and 10 are exact in binary.
        EXPECT_EQ(o.priceOperand, e.priceOperand) << c.name;
        EXPECT_EQ(o.roundToWholeYuan, e.roundToWholeYuan) << c.name;
        EXPECT_EQ(o.brandOther, e.brandOther) << c.name;
        EXPECT_EQ(o.titleCleaning, e.titleCleaning) << c.name;
        EXPECT_EQ(o.swapImages, e.swapImages) << c.name;
        EXPECT_EQ(o.addSourceLink, e.addSourceLink) << c.name;
        EXPECT_EQ(o.mend, e.mend) << c.name;
    }
}

// Each of these would have changed every price into a wrong one, or none, without a word.
TEST(WizardConfirmTest, AWrongPriceAdjustmentIsRefusedAndNothingStored) {
    struct Case {
        WizardChoices controls;
        const char* refusal;
    };
    // The operand must be an unsigned number with digits, so letters, a unit after the number, a
    // sign and a lone point are each refused. The message ends with the text as typed. With no
    // operator chosen, the refusal asks for one.
    const std::vector<Case> cases{
        {{.adjustPrice = true, .priceOperator = ArithmeticOperator::Multiply, .operandText = "abc"},
         "调整价格的数值必须是不带符号的数，例如 1.5：abc"},
        {{.adjustPrice = true, .priceOperator = ArithmeticOperator::Add, .operandText = "2.5元"},
         "调整价格的数值必须是不带符号的数，例如 1.5：2.5元"},
        {{.adjustPrice = true, .priceOperator = ArithmeticOperator::Subtract, .operandText = "-3"},
         "调整价格的数值必须是不带符号的数，例如 1.5：-3"},
        {{.adjustPrice = true, .priceOperator = ArithmeticOperator::Add, .operandText = "."},
         "调整价格的数值必须是不带符号的数，例如 1.5：."},
        {{.adjustPrice = true, .operandText = "3"}, "选择调整价格后，请选择加、减、乘或除！"},
    };
    for (const Case& c : cases) {
        const WizardChoicesOutcome outcome = applyWizardChoices(c.controls, earlierOptions());
        EXPECT_FALSE(outcome.accepted) << c.refusal;
        ASSERT_TRUE(outcome.refusal) << c.refusal;
        EXPECT_EQ(outcome.refusal->text, c.refusal);
        // The refused outcome still carries the earlier operand of 1.5.
        EXPECT_EQ(outcome.options.priceOperand, 1.5) << c.refusal;
    }
}

} // namespace
} // namespace caskwell
