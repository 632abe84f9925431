/*
 * Checks the number helpers. readNumber reads a leading decimal number and formatNumber prints
 * with thirteen significant digits. applyOperator combines two texts through both of them.
 * operatorWord and operatorOfWord map operators to words and back, and percentEncode writes the
 * GBK bytes of a text as escapes.
 */
#include "text/numbers.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(Numbers, ReadLikeTheCLibrary) {
    struct Case {
        std::string text;
        double value;
    };
    // As with strtod, reading stops at the first byte that cannot continue the number, and gives 0
    // when no number starts the text. Unlike strtod, hexadecimal and infinity are not taken, and
    // an exponent without digits is ignored.
    const std::vector<Case> cases{
        {"12.5元", 12.5}, {"  7", 7}, {"abc", 0},  {"", 0},    {"-3.25x", -3.25}, {".5", 0.5},
        {"1e3", 1000},    {"1e", 1},  {"0x10", 0}, {"inf", 0}, {"+4", 4},         {"5.", 5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << c.text;
}

TEST(Numbers, WrittenInPercent13g) {
    struct Case {
        double value;
        std::string text;
    };
    // Thirteen significant digits hide the rounding error of 0.1 + 0.2. The fifteen-digit whole
    // number is rounded to thirteen digits and switches to exponent form.
    const std::vector<Case> cases{
        {15, "15"},
        {2.5, "2.5"},
        {1.0 / 3, "0.3333333333333"},
        {0.1 + 0.2, "0.3"},
        {1e20, "1e+20"},
        {-0.5, "-0.5"},
        {123456789012345.0, "1.234567890123e+14"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value), c.text);
}

TEST(Numbers, ApplyOperator) {
    using enum ArithmeticOperator;
    struct Case {
        std::string left;
        ArithmeticOperator op;
        std::string right, result;
    };
    // An empty operand reads as 0, and each result is written the way formatNumber writes it.
    const std::vector<Case> cases{
        {"10", Multiply, "1.5", "15"},
        {"10", Divide, "4", "2.5"},
        {"", Add, "3", "3"},
        {"1", Divide, "3", "0.3333333333333"},
        {"10", Subtract, "2.5", "7.5"},
        {"10", Divide, "0", "10"}, // division by zero: unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(applyOperator(c.left, c.op, c.right), c.result)
            << c.left << " " << static_cast<int>(c.op) << " " << c.right;
}

TEST(Numbers, OperatorWordsReadBackAsTheirOperator) {
    using enum ArithmeticOperator;
    for (const ArithmeticOperator op : {Add, Subtract, Multiply, Divide})
        EXPECT_EQ(operatorOfWord(operatorWord(op)), op) << operatorWord(op);
    // Word lookup has no fallback: the empty word, a different case, a prefix, a word with a
    // suffix and a synonym are all refused.
    for (const std::string_view word : {"", "ADD", "mult", "mul:2", "plus"})
        EXPECT_EQ(operatorOfWord(word), std::nullopt) << word;
}

TEST(Numbers, PercentEncodeWritesEveryGbkByte) {
    // Every byte is escaped in upper-case hex, ASCII letters and digits included.
    EXPECT_EQ(percentEncode("单品"), "%B5%A5%C6%B7");
    EXPECT_EQ(percentEncode("A1"), "%41%31");
    EXPECT_EQ(percentEncode("a"), "%61");
    EXPECT_EQ(percentEncode(""), "");
}

} // namespace
} // namespace caskwell
