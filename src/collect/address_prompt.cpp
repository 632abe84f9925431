/*
 * Computes what the address box should show after each user action from its current text and the
 * collect modes, without touching the widget. Only the three exact prompts count as prompts; any
 * other text is the user's and is kept.
 */
#include "collect/address_prompt.h"

#include "collect/collect_texts.h"

namespace caskwell {

std::string_view addressBoxPrompt(CollectMode mode) {
    switch (mode) {
    case CollectMode::SingleItem:
        return collecttext::itemPrompt;
    case CollectMode::List:
        return collecttext::listPrompt;
    case CollectMode::Shop:
        return collecttext::shopPrompt;
    case CollectMode::None:
        break;
    }
    // With no mode the prompt is empty, so addressBoxAfterFocusLost leaves an empty box empty.
    return {};
}

std::string addressBoxAfterPress(std::string_view text) {
    using namespace collecttext;
    if (text == itemPrompt || text == listPrompt || text == shopPrompt)
        return {};
    return std::string(text);
}

std::string addressBoxAfterFocusLost(std::string_view text, CollectMode mode) {
    return std::string(text.empty() ? addressBoxPrompt(mode) : text);
}

std::string addressBoxAfterModeSwitch(std::string_view text, CollectMode current,
                                      CollectMode chosen, std::string_view pastedLines) {
    // Switching to List or Shop from another mode replaces whatever was typed with the new mode's
    // prompt.
    if (chosen == current || chosen == CollectMode::None)
        return std::string(text);
    if (chosen == CollectMode::SingleItem)
        return std::string(pastedLines.empty() ? collecttext::singleItemPlaceholder
                                               : collecttext::pastedPlaceholder);
    return std::string(addressBoxPrompt(chosen));
}

} // namespace caskwell
