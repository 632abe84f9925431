#pragma once
// What a tool-bar item changes in the main window: the banner prompt, the tab shown, the
// address label and the collect mode. The address box follows the collector's own rule
// (addressBoxAfterModeSwitch).

#include "collect/collect_state.h"

#include <optional>
#include <string>

namespace caskwell {

// The pages of the main window's tab control, in their order.
enum class MainTab { Start, Collect, Settings, Help };

struct ToolBarChoice {
    std::string bannerPrompt;
    MainTab tab = MainTab::Start;
    std::optional<std::string> addressLabel; // nothing: unchanged
    std::optional<CollectMode> collectMode;  // nothing: unchanged
};

// Tool-bar items 1 to 6; "退出系统", item 7, asks whether to exit instead.
ToolBarChoice toolBarChoice(int item);

} // namespace caskwell
