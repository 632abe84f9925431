/*
 * Reads and prints numbers for arithmetic on texts, maps operators to their words, and
 * percent-encodes text as GBK bytes. applyOperator reads both operands with readNumber, computes
 * in double and prints through formatNumber.
 */
#include "text/numbers.h"

#include "text/gbk_codec.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace caskwell {

namespace {

constexpr std::array<std::pair<ArithmeticOperator, std::string_view>, 4> operatorWords{{
    {ArithmeticOperator::Add, "add"},
    {ArithmeticOperator::Subtract, "sub"},
    {ArithmeticOperator::Multiply, "mul"},
    {ArithmeticOperator::Divide, "div"},
}};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal prefix strtod would take, without its hexadecimal, "inf" and "nan" forms.
std::string decimalPrefix(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    const std::size_t begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Digits on either side of the point count together, so ".5" and "5." are read, but a lone
    // sign or point gives the empty prefix.
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return {};
    // An exponent is taken only when a digit follows its optional sign, so "2e" and "2e+" read as
    // 2.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return std::string(text.substr(begin, i - begin));
}

} // namespace

double readNumber(std::string_view text) {
    const std::string prefix = decimalPrefix(text);
    // Text without a leading decimal reads as 0; "0x10" stops at the "x" and also gives 0.
    if (prefix.empty())
        return 0;
    return std::strtod(prefix.c_str(), nullptr);
}

std::string formatNumber(double value) {
    char buffer[64];
    // Thirteen significant digits hide binary rounding: 0.1 + 0.2 prints "0.3", and 5.0 prints
    // "5".
    std::snprintf(buffer, sizeof buffer, "%.13g", value);
    return buffer;
}

std::string_view operatorWord(ArithmeticOperator op) {
    for (const auto& [each, word] : operatorWords)
        if (each == op)
            return word;
    return {};
}

std::optional<ArithmeticOperator> operatorOfWord(std::string_view word) {
    for (const auto& [op, each] : operatorWords)
        if (each == word)
            return op;
    return std::nullopt;
}

std::string applyOperator(std::string_view left, ArithmeticOperator op, std::string_view right) {
    const double a = readNumber(left);
    const double b = readNumber(right);
    switch (op) {
    case ArithmeticOperator::Add:
        return formatNumber(a + b);
    case ArithmeticOperator::Subtract:
        return formatNumber(a - b);
    case ArithmeticOperator::Multiply:
        return formatNumber(a * b);
    case ArithmeticOperator::Divide:
        break;
    }
    // Division by zero gives the dividend: "7" div "0" gives "7".
    return formatNumber(b == 0 ? a : a / b);
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

std::string percentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Every byte becomes %XX, ASCII letters included: "a" gives "%61", and a character GBK lacks
    // becomes "?", giving "%3F".
    for (const char c : toGbk(text)) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back('%');
        out.push_back(hex[byte >> 4]);
        out.push_back(hex[byte & 0x0F]);
    }
    return out;
}

} // namespace caskwell
