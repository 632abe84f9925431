#pragma once
// The prompt rules of the main window's address box, apart from the widget: the box shows a
// prompt for the current collect mode while it is empty, and the prompt makes way as soon as the
// user presses into the box.

#include "collect/collect_state.h"

#include <string>
#include <string_view>

namespace caskwell {

// "请输入宝贝地址", "请输入列表地址" or "请输入店铺地址" for the mode; empty for no mode.
std::string_view addressBoxPrompt(CollectMode mode);

// The box after a left-button press: emptied when it holds exactly one of the three prompts.
// The single-item placeholders stay, so the user can double-click them to paste lines.
std::string addressBoxAfterPress(std::string_view text);

// The box after it lost the focus: the prompt of `mode` when it is empty.
std::string addressBoxAfterFocusLost(std::string_view text, CollectMode mode);

// The box after the tool bar chose `chosen` while `current` was in effect. Choosing the mode
// already in effect keeps what the user typed; single-item mode shows "已粘贴多行地址" while
// pasted lines are waiting.
std::string addressBoxAfterModeSwitch(std::string_view text, CollectMode current,
                                      CollectMode chosen, std::string_view pastedLines);

} // namespace caskwell
