#include "config/wizard_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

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

    const WizardChoicesOutcome outcome = applyWizardChoices(controls, earlierOptions());

    EXPECT_FALSE(outcome.accepted);
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->text, "选择调整价格后，加减乘除后的空格不能为空！");
    EXPECT_FALSE(outcome.options.swapImages);
    EXPECT_EQ(outcome.options.priceOperator, ArithmeticOperator::Multiply);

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
         {.adjustPrice = true, .priceOperator = ArithmeticOperator::Divide, .operandText = "2.5元"},
         {.adjustPrice = true, .priceOperator = ArithmeticOperator::Divide, .priceOperand = 2.5}},
        {"operand without a leading number is 0",
         {.adjustPrice = true,
          .priceOperator = ArithmeticOperator::Add,
          .operandText = "abc",
          .roundToWholeYuan = true},
         {.adjustPrice = true,
          .priceOperator = ArithmeticOperator::Add,
          .priceOperand = 0,
          .roundToWholeYuan = true}},
        {"no operator chosen is stored empty",
         {.adjustPrice = true, .operandText = "3"},
         {.adjustPrice = true, .priceOperand = 3}},
    };
    for (const Case& c : cases) {
        const WizardChoicesOutcome outcome = applyWizardChoices(c.controls, earlier);
        ASSERT_TRUE(outcome.accepted) << c.name;
        const RunOptions& o = outcome.options;
        const RunOptions& e = c.expected;
        EXPECT_EQ(o.adjustPrice, e.adjustPrice) << c.name;
        EXPECT_EQ(o.priceOperator, e.priceOperator) << c.name;
        EXPECT_EQ(o.priceOperand, e.priceOperand) << c.name;
        EXPECT_EQ(o.roundToWholeYuan, e.roundToWholeYuan) << c.name;
        EXPECT_EQ(o.brandOther, e.brandOther) << c.name;
        EXPECT_EQ(o.titleCleaning, e.titleCleaning) << c.name;
        EXPECT_EQ(o.swapImages, e.swapImages) << c.name;
        EXPECT_EQ(o.addSourceLink, e.addSourceLink) << c.name;
        EXPECT_EQ(o.mend, e.mend) << c.name;
    }
}

} // namespace
} // namespace caskwell
