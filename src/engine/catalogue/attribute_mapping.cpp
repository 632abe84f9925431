#include "engine/catalogue/attribute_mapping.h"

#include "config/attribute_map.h"
#include "engine/catalogue/catalogue_patterns.h"
#include "engine/catalogue/custom_value_id.h"
#include "engine/catalogue/sale_property_index.h"
#include "engine/catalogue/sku_value_ids.h"
#include "engine/item_work.h"
#include "engine/run_context.h"
#include "regex/regex_matcher.h"
#include "regex/regex_subject.h"
#include "text/regex_escape.h"
#include "text/text_search.h"
#include "text/text_split.h"

#include <optional>
#include <set>

namespace caskwell {

namespace {

constexpr std::string_view brandPid = "20000";
constexpr std::string_view sizePid = "20509";
constexpr std::string_view colourPid = "1627207";
// The vid every attribute value the catalogue does not know is entered with.
constexpr std::string_view customAttributeVid = ":573570674";

bool isModelName(std::string_view name) {
    return name == "型号" || name == "系列" || name == "品名";
}

bool isOtherValue(std::string_view value) {
    return value == "其他" || value == "其它" || value == "其她";
}

// Whether the id list (ids each followed by ",") holds `pid` as a whole id.
bool listsPid(std::string_view pids, std::string_view pid) {
    for (const std::string& listed : splitText(pids, ","))
        if (listed == pid)
            return true;
    return false;
}

struct Identification {
    std::string pid;
    std::string vidPart; // the vid with its leading colon; empty when the value is not listed
};

class AttributeMapper {
public:
    AttributeMapper(const PageRules& rules, ItemWork& work, const AttributeMappingChoices& choices,
                    std::mt19937& generator)
        : rules_(rules), work_(work), choices_(choices), generator_(generator) {}

    void run() {
        prepare();
        // The catalogue does not change from here on: it is checked once for every lookup.
        catalogue_.emplace(work_.catalogueText);
        saleProperties_.emplace(work_.catalogueText);
        std::vector<std::string> entries = splitText(work_.attrText, ";");
        w_ = ";" + work_.attrText;
        for (std::string& entry : entries) {
            // Renaming ends: every map line renames an entry at most once.
            std::set<std::size_t> usedMapLines;
            while (mapEntry(entry, usedMapLines) == EntryStep::renamed) {
            }
        }
        finish();
    }

private:
    enum class EntryStep { done, renamed };

    void prepare() {
        if (choices_.brandOther) {
            const std::string brand = textBetween(work_.attrText, "品牌:", ";");
            work_.attrText = replaceAll(work_.attrText, "品牌:" + brand + ";", "品牌:other/其他;");
            work_.catalogueText = replaceAll(work_.catalogueText, "其它\\/other", "other\\/其他");
        }
        work_.catalogueText = replaceAll(work_.catalogueText, "鞋码", "尺码");
    }

    EntryStep mapEntry(std::string& entry, std::set<std::size_t>& usedMapLines) {
        const std::vector<std::string> parts = splitText(entry, ":");
        if (parts.size() < 2)
            return EntryStep::done;
        const std::string name = parts[0];
        std::string value = parts.size() > 2 ? parts[1] + ":" + parts[2] : parts[1];

        const Identification id = identify(name, value);
        if (id.pid == brandPid)
            brandValue_ = value;
        if (!id.vidPart.empty()) {
            takeListedValue(entry, name, value, id);
        } else if (isModelName(name)) {
            addModelValue(entry, name, value);
            return EntryStep::done;
        } else if (const std::optional<bool> colour = unlistedSaleProperty(name, id.pid)) {
            addSaleValue(entry, value, id.pid, *colour);
            return EntryStep::done;
        } else if (rename(entry, name, value, usedMapLines)) {
            return EntryStep::renamed;
        } else {
            addCustomAttribute(entry, id.pid, value);
        }
        // A value that is not a sale value is marked for removal from the SKU list.
        replaceSkuValue(work_.skuText, value, removedSkuValue);
        return EntryStep::done;
    }

    // The rule run over the catalogue by `matcher`; its placeholders are filled with the texts
    // given, made literal.
    int runOverCatalogue(RegexMatcher& matcher, RuleId id, Placeholders placeholders) {
        return rules_[id].execute(matcher, *catalogue_, placeholders);
    }

    // The first match's text of a group of the rule `id` that `matcher` ran last.
    std::string found(const RegexMatcher& matcher, RuleId id, std::string_view group) const {
        return matcher.submatch(1, rules_[id].group(group));
    }

    Identification identify(const std::string& name, const std::string& value) {
        const std::string literalName = escapeForPattern(name);
        const std::string literalValue = escapeForPattern(value);
        const int valueMatches = runOverCatalogue(values_, RuleId::catalogueValueAndName,
                                                  {{"value", literalValue}, {"name", literalName}});
        Identification id{found(values_, RuleId::catalogueValueAndName, "pid"),
                          found(values_, RuleId::catalogueValueAndName, "vid")};
        if (!id.pid.empty() && valueMatches <= 1)
            return id;

        int propertyMatches =
            runOverCatalogue(properties_, RuleId::catalogueProperty, {{"name", literalName}});
        // The net content stands for the weight when the category has no weight property.
        if (found(properties_, RuleId::catalogueProperty, "value").empty() && name == "重量(g)")
            propertyMatches = runOverCatalogue(properties_, RuleId::catalogueProperty,
                                               {{"name", escapeForPattern("净含量")}});

        // A property that exists under several parent values is the one hanging on the value
        // its parent already received.
        if (propertyMatches > 1 && name != "书名") {
            runOverCatalogue(valueLists_, RuleId::catalogueParentProperty, {{"name", literalName}});
            const std::string parentPid =
                found(valueLists_, RuleId::catalogueParentProperty, "value");
            const std::string parentVid = textBetween(w_, parentPid + ":", ";");
            runOverCatalogue(properties_, RuleId::catalogueDependentProperty,
                             {{"name", literalName},
                              {"parent_pid", regexEscape(parentPid)},
                              {"parent_vid", regexEscape(parentVid)}});
            const std::string pid = found(properties_, RuleId::catalogueDependentProperty, "value");
            runOverCatalogue(values_, RuleId::catalogueValueOfProperty,
                             {{"value", literalValue}, {"pid", regexEscape(pid)}});
            return {found(values_, RuleId::catalogueValueOfProperty, "pid"),
                    found(values_, RuleId::catalogueValueOfProperty, "vid")};
        }
        if (propertyMatches == 1 || name == "书名") {
            id.pid = found(properties_, RuleId::catalogueProperty, "value");
            runOverCatalogue(values_, RuleId::catalogueVidOfProperty,
                             {{"value", literalValue}, {"pid", regexEscape(id.pid)}});
            id.vidPart = found(values_, RuleId::catalogueVidOfProperty, "value");
        }
        return id;
    }

    void replaceEntry(std::string_view entry, std::string_view replacement) {
        w_ = replaceAll(w_, ";" + std::string(entry) + ";", ";" + std::string(replacement) + ";");
    }

    void takeListedValue(const std::string& entry, const std::string& name,
                         const std::string& value, const Identification& id) {
        const std::string ids = id.pid + id.vidPart;
        replaceEntry(entry, ids);
        if (saleProperties_->form(name, false) || id.pid == sizePid)
            replaceSkuValue(work_.skuText, value, ids);
        if (saleProperties_->form(name, true) || id.pid == colourPid) {
            replaceSkuValue(work_.skuText, value, ids);
            replacePictureValue(work_.record.picture, value, ids);
        }
    }

    // Model, series and product name go with the brand into the seller's own values.
    void addModelValue(const std::string& entry, const std::string& name,
                       const std::string& value) {
        w_ = replaceAll(w_, entry + ";", "");
        const std::string nameAndValue = ";" + name + ";" + value;
        if (!listsPid(inputPids_, brandPid)) {
            inputPids_ = std::string(brandPid) + "," + inputPids_;
            inputValues_ = brandValue_ + nameAndValue + "," + inputValues_;
        } else {
            inputValues_ = replaceAll(inputValues_, brandValue_, brandValue_ + nameAndValue);
        }
    }

    // Whether `name` is a sale property whose value the catalogue does not list: false for an
    // ordinary one, true for a colour, nothing otherwise. A required property that takes no
    // input counts only when its pid was found.
    std::optional<bool> unlistedSaleProperty(const std::string& name, const std::string& pid) {
        for (const bool colour : {false, true}) {
            const std::optional<int> form = saleProperties_->form(name, colour);
            if (form && (*form < 3 || !pid.empty()))
                return colour;
        }
        return std::nullopt;
    }

    // The first standard value of `pid` that the SKU list does not use yet; empty when every
    // one is used or the property has none.
    std::string unusedStandardValue(const std::string& pid) {
        const int count = runOverCatalogue(valueLists_, RuleId::catalogueStandardValues,
                                           {{"pid", regexEscape(pid)}});
        const int vid = rules_[RuleId::catalogueStandardValues].group("value");
        for (int k = 1; k <= count; ++k) {
            std::string vidPart = valueLists_.submatch(k, vid);
            if (!contains(work_.skuText, vidPart))
                return vidPart;
        }
        return {};
    }

    // With sale-value conversion the value takes a standard value shown under the seller's
    // name; without it, or when every standard value is taken, a custom value id.
    void addSaleValue(const std::string& entry, const std::string& value, const std::string& pid,
                      bool colour) {
        const std::string standard =
            choices_.saleValueConversion ? unusedStandardValue(pid) : std::string();
        const std::string ids =
            standard.empty() ? pid + ":" + customValueId(generator_) : pid + standard;
        replaceEntry(entry, ids);
        replaceSkuValue(work_.skuText, value, ids);
        if (colour)
            replacePictureValue(work_.record.picture, value, ids);
        (standard.empty() ? inputCustomCpv_ : propAlias_).append(ids + ":" + value + ";");
    }

    // Renames the entry by the user's map; false when no unused map line names it.
    bool rename(std::string& entry, std::string name, std::string value,
                std::set<std::size_t>& usedMapLines) {
        bool renamed = false;
        const auto unusedLine = [&](std::string_view text) {
            std::optional<AttributeMapLine> line = attributeMapLine(choices_.attributeMap, text);
            if (line && !usedMapLines.insert(line->index).second)
                line.reset();
            return line;
        };
        if (const std::optional<AttributeMapLine> line = unusedLine(name)) {
            const std::string newName = line->target.empty() ? name : line->target;
            w_ = replaceAll(w_, ";" + name + ":" + value + ";", ";" + newName + ":" + value + ";");
            name = newName;
            renamed = true;
        }
        if (const std::optional<AttributeMapLine> line = unusedLine(value)) {
            const std::string& target = line->target;
            const std::string newValue = target.empty() ? value : target;
            w_ = replaceAll(w_, ";" + name + ":" + value + ";", ";" + name + ":" + newValue + ";");
            work_.skuText = replaceAll(work_.skuText, ":" + value + ";", ":" + target + ";");
            work_.skuText = replaceAll(work_.skuText, ";" + value + ";", ";" + target + ";");
            value = newValue;
            renamed = true;
        }
        if (renamed)
            entry = name + ":" + value;
        return renamed;
    }

    void addCustomAttribute(const std::string& entry, const std::string& pid, std::string& value) {
        const std::string id = pid.empty() ? customValueId(generator_) : pid;
        replaceEntry(entry, id + std::string(customAttributeVid));
        inputPids_ = id + "," + inputPids_;
        if (isOtherValue(value))
            value += "1";
        inputValues_ = value + "," + inputValues_;
        value = replaceAll(value, "（张）", "");
    }

    void finish() {
        ItemRecord& record = work_.record;
        record.cateProps = w_;
        record.skuProps = finishSkuProps(work_.skuText);
        record.inputPids = inputPids_;
        record.inputValues = inputValues_;
        record.propAlias = replaceAll(propAlias_, "&mdash;", "—");
        record.input_custom_cpv = inputCustomCpv_;
        record.location_state = rules_[RuleId::itemProvince].value(work_.pageText);
        record.location_city = rules_[RuleId::itemCity].value(work_.pageText);
        record.valid_thru.clear();
        record.features.clear();
    }

    const PageRules& rules_;
    ItemWork& work_;
    const AttributeMappingChoices& choices_;
    std::mt19937& generator_;
    std::optional<RegexSubject> catalogue_; // work_.catalogueText once prepared
    std::optional<SalePropertyIndex> saleProperties_;
    RegexMatcher values_;     // the value patterns
    RegexMatcher properties_; // the property patterns
    RegexMatcher valueLists_; // parent properties and the standard values of a property
    std::string w_;           // the attribute text being mapped; cateProps at the end
    std::string brandValue_;  // the value of the last entry that came out as the brand
    std::string inputPids_;
    std::string inputValues_;
    std::string propAlias_;
    std::string inputCustomCpv_;
};

} // namespace

void mapAttributes(const PageRules& rules, ItemWork& work, const AttributeMappingChoices& choices,
                   std::mt19937& generator) {
    AttributeMapper(rules, work, choices, generator).run();
}

Outcome mapAttributes(JobServices& job, const RunContext& env, ItemWork& work) {
    if (!job.proceed())
        return outcomeOf(OutcomeKind::Stopped);
    const Settings settings = job.settings();
    const AttributeMappingChoices choices{settings.attributeMapText, settings.saleValueConversion,
                                          env.options.brandOther};
    thread_local std::mt19937 generator{std::random_device{}()};
    mapAttributes(*env.rules, work, choices, generator);
    return {};
}

} // namespace caskwell
