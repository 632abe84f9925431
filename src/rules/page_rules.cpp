/*
 * Builds the set of page rules in force from a rules text, either as the complete shipped set or
 * as user replacements laid over it. RulesBuilder::build parses the text and starts from a copy of
 * every base rule. It then replaces each rule that a valid line names, and records every refused
 * line or missing rule as a fault with its file. The shipped set is built once, on first use, and
 * loadRules and rulesWithUserText lay a user text over it.
 */
#include "rules/page_rules.h"

#include "files/file_read.h"
#include "rules/shipped_rules.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace caskwell {

struct RulesBuilder {
    // The rules of `text` in place of those of `base` (none: every rule must be in `text`).
    static LoadedRules build(std::string_view text, const std::string& fileName,
                             const PageRules* base) {
        const RulesText read = readRulesText(text);
        LoadedRules loaded;
        const auto fault = [&](int line, std::string reason) {
            loaded.faults.push_back({fileName, {line, std::move(reason)}});
        };
        for (const RuleFault& each : read.faults)
            fault(each.line, each.reason);
        // One slot per RuleId; with a base every slot starts as the base's rule, so a refused user
        // line leaves the shipped rule in place.
        std::vector<std::optional<PageRule>> rules(ruleCount);
        if (base)
            for (std::size_t i = 0; i < ruleCount; ++i)
                rules[i] = base->rules_[i];
        int replaced = 0;
        for (const RuleLine& line : read.rules) {
            const std::optional<RuleId> id = ruleNamed(line.name);
            if (!id) {
                fault(line.line, "没有这条规则：" + line.name);
                continue;
            }
            RuleOrigin origin;
            // Only user rules record file and line; shipped rules keep an empty origin, which
            // RuleOrigin reads as shipped.
            if (base)
                origin = {fileName, line.line};
            Result<PageRule> rule = PageRule::make(ruleEntry(*id), line.text, std::move(origin));
            if (!rule) {
                fault(line.line, line.name + "：" + rule.reason());
                continue;
            }
            // A later line for the same name overwrites an earlier one, and both count in
            // `replaced`.
            rules[static_cast<std::size_t>(*id)] = std::move(*rule);
            ++replaced;
        }
        auto set = std::make_shared<PageRules>();
        if (base) {
            // A user set keeps the shipped version; only the shipped text's own version is read,
            // and 0 there is a fault.
            set->version_ = base->version_;
            set->userFile_ = fileName;
            set->overrides_ = replaced;
        } else {
            set->version_ = read.version;
            if (read.version == 0)
                fault(0, "没有 [rules] 节中的 version（版本号）");
        }
        // Only without a base can a slot be empty here, since a base fills every slot.
        for (std::size_t i = 0; i < ruleCount; ++i) {
            if (!rules[i]) {
                fault(0, "缺少规则 " + std::string(ruleEntries()[i].name));
                continue;
            }
            set->rules_.push_back(std::move(*rules[i]));
        }
        // A set missing any rule is withheld: `rules` stays null and only the faults come back.
        if (set->rules_.size() == ruleCount)
            loaded.rules = std::move(set);
        return loaded;
    }
};

namespace {

const LoadedRules& shipped() {
    // A function-local static, initialised once on first call, even with several threads.
    static const LoadedRules loaded = RulesBuilder::build(shippedRulesText(), {}, nullptr);
    return loaded;
}

} // namespace

std::string PageRules::summary() const {
    std::string words = "页面规则：内置第 " + std::to_string(version_) + " 版";
    if (!userFile_.empty())
        words +=
            "，用户规则文件 " + userFile_.string() + " 改写 " + std::to_string(overrides_) + " 条";
    return words;
}

std::string RulesFileFault::text() const {
    std::string words = file.empty() ? std::string("data/rules.ini") : file;
    if (fault.line > 0)
        words += ":" + std::to_string(fault.line);
    return words + ": " + fault.reason;
}

std::string refusedRulesText(const std::vector<RulesFileFault>& faults) {
    std::string text = "页面规则文件中这些规则不能使用，仍用内置的规则：\n";
    for (const RulesFileFault& fault : faults)
        text += fault.text() + "\n";
    return text;
}

std::shared_ptr<const PageRules> shippedRules() {
    const LoadedRules& loaded = shipped();
    if (!loaded.rules) {
        // Only a broken build gets here: the tests read the shipped rules.
        for (const RulesFileFault& fault : loaded.faults)
            std::fprintf(stderr, "%s\n", fault.text().c_str());
        // Stops the program, since callers rely on shippedRules never being null.
        std::abort();
    }
    return loaded.rules;
}

std::vector<RulesFileFault> shippedRulesFaults() {
    return shipped().faults;
}

LoadedRules rulesWithUserText(std::string_view text, const std::string& fileName) {
    return RulesBuilder::build(text, fileName, shippedRules().get());
}

LoadedRules loadRules(const std::filesystem::path& userFile) {
    const std::optional<std::string> text = readFileBytes(userFile);
    // When the file gives no bytes, the shipped rules are used as they are, with no faults.
    if (!text)
        return {shippedRules(), {}};
    return rulesWithUserText(*text, userFile.string());
}

} // namespace caskwell
