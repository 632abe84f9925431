#include "app/save_path.h"

namespace caskwell {

SavePathChoice chooseSavePath(std::string_view chosen) {
    std::string path(chosen);
    if (path.find('.') == std::string::npos)
        path += ".csv";
    const std::size_t slash = path.rfind('/');
    const std::string_view fileName =
        std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = fileName.find('.');
    if (dot == std::string_view::npos || dot == 0)
        return {{}, true};
    return {path, false};
}

} // namespace caskwell
