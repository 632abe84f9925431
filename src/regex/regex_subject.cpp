#include "regex/regex_subject.h"

#include "text/utf8_scan.h"

namespace caskwell {

namespace {

constexpr UChar32 kelvinSign = 0x212A;
constexpr UChar32 longS = 0x017F;

} // namespace

// One pass both checks the text and looks for the lookalikes, so neither costs a scan per
// pattern.
RegexSubject::RegexSubject(std::string_view text) : text_(text) {
    bool lookalikes = false;
    utf8_ = visitBeyondAscii(
        text, [&lookalikes](UChar32 c) { lookalikes |= c == kelvinSign || c == longS; });
    lookalikes_ = lookalikes && utf8_;
}

} // namespace caskwell
