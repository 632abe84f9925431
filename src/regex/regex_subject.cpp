#include "regex/regex_subject.h"

#include "text/gbk_codec.h"

namespace caskwell {

RegexSubject::RegexSubject(std::string_view text) : text_(text), utf8_(isValidUtf8(text)) {}

} // namespace caskwell
