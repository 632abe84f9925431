#pragma once
// The patterns attribute mapping runs over a property catalogue, and the sale-property test.
// A catalogue is compact JSON whose property objects run "is_color_prop" … "must", "name",
// "parent_pid", "parent_vid", "pid", and whose value objects end with "name_alias", "pid",
// "prop_name", "sort_order", "status", "vid"; a "/" inside a name is written "\/".

#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

// `text` made literal for a pattern over the catalogue: every special character escaped, and
// "/" written as a pattern for the catalogue's "\/".
std::string escapeForPattern(std::string_view text);

// A value object of `value` under the property named `name`: group 1 the pid, group 2 the vid
// with its leading colon.
std::string valueAndNamePattern(std::string_view value, std::string_view name);

// A property object named `name`: group 1 its pid.
std::string propertyPattern(std::string_view name);

// A property object named `name`: group 1 its parent pid.
std::string parentPropertyPattern(std::string_view name);

// The property named `name` that hangs on parent pid `parentPid` and parent vid `parentVid`:
// group 1 its pid. Every text put into a pattern here is taken literally.
std::string dependentPropertyPattern(std::string_view name, std::string_view parentPid,
                                     std::string_view parentVid);

// A value object of `value` under the property `pid`: group 1 the pid, group 2 the vid with its
// leading colon.
std::string valueOfPropertyPattern(std::string_view value, std::string_view pid);

// The same without the pid group: group 1 is the vid with its leading colon.
std::string vidOfPropertyPattern(std::string_view value, std::string_view pid);

// Every value object of the property `pid`, in catalogue order: group 1 the vid with its
// leading colon.
std::string standardValuesPattern(std::string_view pid);

// Which form of the sale-property test the catalogue holds for the property named `name`,
// trying the forms in order (0: input and optional, 1: not input and optional, 2: input and
// required, 3: not input and required); nothing when it is no sale property of that kind.
// `colour` picks the colour properties instead of the others. The search is case-sensitive.
std::optional<int> salePropertyForm(std::string_view catalogueText, std::string_view name,
                                    bool colour);

} // namespace caskwell
