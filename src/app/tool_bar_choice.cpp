/*
 * Maps a tool-bar item number to the window change it asks for. Items 2 to 4 go through
 * collectWith, which sets the Collect tab, prompt, label and mode together. Item 5 opens Settings,
 * item 6 opens Help with an empty prompt, and any other number gives Start.
 */
#include "app/tool_bar_choice.h"

namespace caskwell {

ToolBarChoice toolBarChoice(int item) {
    ToolBarChoice change;
    const auto collectWith = [&](std::string prompt, std::string label, CollectMode mode) {
        change.bannerPrompt = std::move(prompt);
        change.tab = MainTab::Collect;
        change.addressLabel = std::move(label);
        change.collectMode = mode;
    };
    switch (item) {
    case 2:
        collectWith("【单个模式】 就是指定采集一个点宝贝 输入该宝贝地址即可进行采集 可以添加多个",
                    "宝贝地址：", CollectMode::SingleItem);
        break;
    case 3:
        collectWith("【列表模式】 就是仅仅采集某个店铺的一个分类 输入分类的网页地址即可进行采集",
                    "列表地址：", CollectMode::List);
        break;
    case 4:
        collectWith("【店铺模式】 就是采集整个店铺的所有宝贝 只需输入店铺的首页地址即可进行采集",
                    "店铺地址：", CollectMode::Shop);
        break;
    // Settings and Help leave addressLabel and collectMode empty, so the collect page keeps its
    // label and mode.
    case 5:
        change.bannerPrompt = "可以对采集的一些信息进行设置";
        change.tab = MainTab::Settings;
        break;
    case 6:
        change.tab = MainTab::Help;
        break;
    default:
        change.tab = MainTab::Start;
        break;
    }
    return change;
}

} // namespace caskwell
