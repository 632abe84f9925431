/*
 * Turns a path chosen in the file dialog into the save-path box text, and converts between that
 * box text and the job's package path.
 */
#include "app/save_path.h"

#include "app/app_texts.h"

namespace caskwell {

SavePathChoice chooseSavePath(std::string_view chosen) {
    std::string path(chosen);
    // A "." anywhere, even in a folder name, stops ".csv" from being added. So "a.b/pkg" stays as
    // it is, and is then refused because "pkg" has no dot.
    if (path.find('.') == std::string::npos)
        path += ".csv";
    const std::size_t slash = path.rfind('/');
    const std::string_view fileName =
        std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = fileName.find('.');
    // For example, ".csv" alone has its dot at 0 and is refused.
    if (dot == std::string_view::npos || dot == 0)
        return {{}, true};
    return {path, false};
}

std::optional<std::string> packagePathInBox(std::string_view boxText) {
    // Only the exact placeholder text stands for no path.
    if (boxText == apptext::savePathPlaceholder)
        return std::nullopt;
    return std::string(boxText);
}

std::string savePathBoxText(const std::optional<std::string>& packagePath) {
    return packagePath ? *packagePath : std::string(apptext::savePathPlaceholder);
}

} // namespace caskwell
