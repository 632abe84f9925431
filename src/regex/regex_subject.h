#pragma once
// A text that patterns run over, checked once for well-formed UTF-8. A page is searched by many
// patterns; checking it once here, rather than in every run, keeps that cost out of each
// search. A text that is not UTF-8 gives no match for any pattern.

#include <string_view>

namespace caskwell {

class RegexSubject {
public:
    // Checks `text`, which must outlive this object.
    explicit RegexSubject(std::string_view text);

    std::string_view text() const { return text_; }
    bool isUtf8() const { return utf8_; }
    // Whether the text holds a Kelvin sign or a long s, which match "k" and "s" when letter case
    // is ignored although ASCII folding does not see them.
    bool holdsFoldedLookalikes() const { return lookalikes_; }

private:
    std::string_view text_;
    bool utf8_ = true;
    bool lookalikes_ = false;
};

} // namespace caskwell
