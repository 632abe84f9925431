/*
 * Parses a rules file line by line into named rules, a version and a list of faults, each fault
 * carrying its line number. Reader keeps the current section and the names already taken across
 * lines. A bad section header clears the section, so each rule under it gives a fault instead of
 * joining the previous section. Keys in the [rules] section set the version and are not rules.
 */
#include "rules/rules_text.h"

#include "text/blank_trim.h"
#include "text/numbers.h"

#include <set>

namespace caskwell {

namespace {

constexpr std::string_view headerSection = "rules";

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isName(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (!isNameCharacter(c))
            return false;
    return true;
}

class Reader {
public:
    RulesText read(std::string_view text) {
        int number = 0;
        std::size_t at = 0;
        // The <= lets a last line without a newline be read. After a trailing newline the final
        // pass reads an empty line, which is skipped. For example, "a\n" reads "a" and then an
        // empty line at position 2.
        while (at <= text.size()) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            std::string_view line = text.substr(at, end - at);
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            readLine(trimBlanks(line), ++number);
            at = end + 1;
        }
        return std::move(result_);
    }

private:
    void fault(int line, std::string reason) {
        result_.faults.push_back({line, std::move(reason)});
    }

    void readLine(std::string_view line, int number) {
        if (line.empty() || line.starts_with(';') || line.starts_with('#'))
            return;
        if (line.starts_with('[')) {
            if (!line.ends_with(']') || !isName(line.substr(1, line.size() - 2))) {
                fault(number, "节名应为 [小写字母、数字或下划线]");
                section_.clear();
                return;
            }
            section_ = std::string(line.substr(1, line.size() - 2));
            return;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            fault(number, "应为 名称 = 规则");
            return;
        }
        const std::string_view key = trimBlanks(line.substr(0, equals));
        const std::string_view value = trimBlanks(line.substr(equals + 1));
        if (section_.empty()) {
            fault(number, "规则之前没有节名");
            return;
        }
        if (!isName(key)) {
            fault(number, "名称应为小写字母、数字或下划线：" + std::string(key));
            return;
        }
        if (section_ == headerSection) {
            readHeader(key, value, number);
            return;
        }
        // A rule's full name is its section and key joined by a dot: key price under [item] gives
        // item.price. When a name repeats, the first rule is kept and each later one gives a
        // fault.
        std::string name = section_ + "." + std::string(key);
        if (!names_.insert(name).second) {
            fault(number, "规则 " + name + " 重复");
            return;
        }
        result_.rules.push_back({std::move(name), std::string(value), number});
    }

    void readHeader(std::string_view key, std::string_view value, int number) {
        if (key != "version") {
            fault(number, "[rules] 节中只有 version");
            return;
        }
        // Nine digits at most keeps the value below one billion, which fits a long even where a
        // long is 32 bits; zero is refused.
        if (!isDigits(value) || value.size() > 9 || readNumber(value) < 1) {
            fault(number, "version 应为正整数：" + std::string(value));
            return;
        }
        result_.version = static_cast<long>(readNumber(value));
    }

    RulesText result_;
    std::string section_;
    std::set<std::string> names_;
};

} // namespace

RulesText readRulesText(std::string_view text) {
    return Reader().read(text);
}

} // namespace caskwell
