/*
 * Draws an id uniformly from the inclusive range, advancing the caller's generator.
 */
#include "engine/catalogue/custom_value_id.h"

namespace caskwell {

std::string customValueId(std::mt19937& generator) {
    std::uniform_int_distribution<long> draw(customValueIdLowest, customValueIdHighest);
    return std::to_string(draw(generator));
}

} // namespace caskwell
