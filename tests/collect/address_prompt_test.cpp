/*
 * Tests the rules for the text in the collection address box. A press empties the box only when it
 * shows exactly one of the three mode prompts. Losing focus fills an empty box with the prompt of
 * the current mode. Switching to another mode rewrites the box with that mode's prompt or
 * placeholder.
 */
#include "collect/address_prompt.h"
#include "collect/collect_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

using namespace collecttext;

// Only an exact prompt is cleared: the placeholders, a prompt with a trailing space and a typed
// address stay.
TEST(AddressBox, PressEmptiesOnlyTheThreePrompts) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases{
        {itemPrompt, ""},
        {listPrompt, ""},
        {shopPrompt, ""},
        {singleItemPlaceholder, singleItemPlaceholder},
        {pastedPlaceholder, pastedPlaceholder},
        {"请输入店铺地址 ", "请输入店铺地址 "},
        {"http://shop.example/", "http://shop.example/"},
    };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(addressBoxAfterPress(before), after) << before;
}

// Only a truly empty box gets the prompt, so a single space stays, and mode None gives no prompt.
TEST(AddressBox, FocusLostGivesAnEmptyBoxThePromptOfTheMode) {
    struct Case {
        std::string_view text;
        CollectMode mode;
        std::string_view after;
    };
    const std::vector<Case> cases{
        {"", CollectMode::SingleItem, itemPrompt},
        {"", CollectMode::List, listPrompt},
        {"", CollectMode::Shop, shopPrompt},
        {"", CollectMode::None, ""},
        {" ", CollectMode::Shop, " "},
        {"http://a/", CollectMode::List, "http://a/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addressBoxAfterFocusLost(c.text, c.mode), c.after) << c.text;
}

TEST(AddressBox, ModeSwitchRewritesTheBoxOnlyForAnotherMode) {
    struct Case {
        CollectMode current;
        CollectMode chosen;
        std::string_view pasted;
        std::string_view after;
    };
    // The typed address is kept whenever the chosen mode equals the current one or is None.
    const std::string_view typed = "http://typed/";
    const std::vector<Case> cases{
        {CollectMode::SingleItem, CollectMode::SingleItem, "", typed},
        {CollectMode::List, CollectMode::List, "", typed},
        {CollectMode::SingleItem, CollectMode::List, "", listPrompt},
        {CollectMode::List, CollectMode::Shop, "", shopPrompt},
        {CollectMode::None, CollectMode::SingleItem, "", singleItemPlaceholder},
        {CollectMode::Shop, CollectMode::SingleItem, "http://a/\r\nhttp://b/", pastedPlaceholder},
        {CollectMode::Shop, CollectMode::None, "", typed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addressBoxAfterModeSwitch(typed, c.current, c.chosen, c.pasted), c.after)
            << static_cast<int>(c.current) << "->" << static_cast<int>(c.chosen);
}

} // namespace
} // namespace caskwell
