#pragma once
// What the owner reads about an outcome: the Chinese words of its kind with its detail, as the
// operation log, the list of failed items and the completion window show them. The command
// line's machine-readable outputs keep their own codes.

#include "result/outcome.h"

#include <string>
#include <string_view>

namespace caskwell {

// The words of the kind alone ("图片不是图片文件").
std::string_view outcomeKindWords(OutcomeKind kind);

// The words with the detail: "图片不是图片文件：<address>",
// "下载超过大小上限（32 MB）：<address>", "服务器错误（HTTP 503）：<address>".
std::string outcomeWords(const Outcome& outcome);

} // namespace caskwell
