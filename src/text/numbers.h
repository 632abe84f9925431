#pragma once
// Number texts: prices, amounts and operands travel as text and are read and written the way
// the C library does it.

#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

// The longest leading decimal number of `text` (leading white space skipped); 0 when the text
// does not begin with one.
double readNumber(std::string_view text);

// A number written in the "%.13g" form: at most 13 significant digits, no trailing zeros.
std::string formatNumber(double value);

enum class ArithmeticOperator { Add, Subtract, Multiply, Divide };

// The word that stands for `op` in command-line flags and run records: "add", "sub", "mul" or
// "div".
std::string_view operatorWord(ArithmeticOperator op);
// The operator `word` stands for; none for any other word.
std::optional<ArithmeticOperator> operatorOfWord(std::string_view word);

// The number texts `left` and `right` combined by `op`. Division by zero leaves `left` as it is.
std::string applyOperator(std::string_view left, ArithmeticOperator op, std::string_view right);

// True for one or more ASCII digits and nothing else.
bool isDigits(std::string_view text);

// The text's GBK bytes each written as "%" and two upper-case hex digits.
std::string percentEncode(std::string_view text);

} // namespace caskwell
