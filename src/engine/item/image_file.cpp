#include "engine/item/image_file.h"

#include <fstream>

namespace caskwell {

bool writeImageFile(const std::string& folder, std::string_view name, std::string_view extension,
                    std::string_view bytes) {
    // Without a folder the name would land in the file system's root.
    if (folder.empty())
        return false;
    std::ofstream out(folder + "/" + std::string(name) + std::string(extension),
                      std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace caskwell
