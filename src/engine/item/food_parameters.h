#pragma once
// The food-safety parameters of a food item: taken out of the attribute list into the package's
// foodparame column, so that they are not mapped as ordinary properties.

#include "engine/item_work.h"
#include "engine/run_context.h"

#include <string>

namespace caskwell {

// For a food item (one with food additives, ingredients, a fruit kind or a production licence
// among its attributes): the foodparame text, with the food entries removed from attrText. For
// any other item: the empty text, attrText unchanged.
std::string extractFoodParameters(std::string& attrText);

// record.foodparame from work.attrText.
Outcome readFoodParameters(JobServices& job, const RunContext& env, ItemWork& work);

} // namespace caskwell
