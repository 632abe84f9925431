#pragma once
// The item's main images, the large pictures of the page's gallery: downloaded into the image
// folder and entered in the picture column after the sale-attribute pictures.

#include "engine/item_work.h"
#include "engine/run_context.h"
#include "regex/regex_subject.h"

#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// The package takes at most this many main images.
inline constexpr std::size_t maxMainImages = 5;

// The addresses of the page's main images in page order, at most maxMainImages.
std::vector<std::string> mainImageAddresses(const PageRules& rules, const RegexSubject& page);

// Start and end log lines around one log line, image name, picture entry and file per image.
// The files end in ".tbi" for the Taobao package and ".ali" for the Business Assistant package.
// A stop ends the phase at once, and so does a picture that did not become its file.
Outcome downloadMainImages(JobServices& job, const RunContext& env, ItemWork& work);

// Exchanges the first and third main images in a picture column (the image files keep their
// names): the entries at positions 0 and 2 trade positions. Only main-image entries are touched,
// so a sale value that happens to read like a position ("1:24") is left as it is. Unchanged when
// there is no third main image.
std::string swapMainImages(std::string_view picture);

} // namespace caskwell
