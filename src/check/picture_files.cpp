#include "check/picture_files.h"

#include "bytes/image_type.h"
#include "text/text_split.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace caskwell {

std::vector<PackageProblem> pictureFileProblems(int row, const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code error;
    // Only regular files are opened: a package could name a device or a folder.
    if (!std::filesystem::is_regular_file(file, error))
        return {{row, ProblemCode::PictureMissing, "图片文件不存在：" + name}};
    // A failure to get the size after the regular-file test is reported as a missing picture too.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return {{row, ProblemCode::PictureMissing, "图片文件无法读取：" + name}};
    // A picture within the limit is read whole to see that it is whole; of a larger one, which
    // is reported anyway, only the leading bytes tell whether it is a picture at all.
    std::ifstream in(file, std::ios::binary);
    // The buffer is capped at maxPictureBytes: for a 5 MB file only the first 3145728 bytes are
    // read.
    std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxPictureBytes)),
                      '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // gcount shrinks the buffer when fewer bytes arrived than the size promised, so pictureState
    // never sees unread zero bytes.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const PictureState state = pictureState(bytes);
    if (state == PictureState::NotPicture)
        return {{row, ProblemCode::PictureNotImage, "不是图片文件：" + name}};
    // An oversized file was read only up to the limit, so it looks cut; the size test keeps that
    // from being reported, and the file falls through to the too-large report instead.
    if (state == PictureState::Cut && size <= maxPictureBytes)
        return {{row, ProblemCode::PictureCut, "图片不完整（在图片结束前断开）：" + name}};
    if (size > maxPictureBytes)
        return {{row, ProblemCode::PictureTooLarge,
                 "图片超过 3 MB（" + std::to_string(size) + " 字节）：" + name}};
    return {};
}

PictureEntries pictureEntries(std::string_view pictureColumn) {
    PictureEntries entries;
    for (const std::string& entry : splitText(pictureColumn, "|;")) {
        const std::vector<std::string> parts = splitText(entry, ":");
        // Entries with no kind or an empty name are skipped, and kinds other than 1 and 2 are
        // ignored, so "a:1|;b:2|;c:3|;" gives main picture a and sale picture b.
        if (parts.size() < 2 || parts[0].empty())
            continue;
        if (parts[1] == "1")
            entries.mainImages.push_back(parts[0]);
        else if (parts[1] == "2")
            entries.saleImages.push_back(parts[0]);
    }
    return entries;
}

std::vector<std::filesystem::path> descriptionPictureFiles(std::string_view description) {
    static constexpr std::string_view scheme = "file://";
    std::vector<std::filesystem::path> files;
    std::set<std::string> seen;
    for (std::size_t at = description.find(scheme); at != std::string_view::npos;
         at = description.find(scheme, at + scheme.size())) {
        const std::size_t start = at + scheme.size();
        // A quoted address ends at its own quote only: file names may hold the other quote and
        // spaces.
        const char opening = at > 0 ? description[at - 1] : ' ';
        const std::string_view ends = opening == '"'    ? std::string_view("\"\r\n")
                                      : opening == '\'' ? std::string_view("'\r\n")
                                                        : std::string_view("\"'<> \t\r\n");
        const std::size_t end = description.find_first_of(ends, start);
        const std::string path(description.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // The set keeps only a path's first occurrence, so a picture named twice in the
        // description is listed once.
        if (!path.empty() && seen.insert(path).second)
            files.emplace_back(path);
    }
    return files;
}

std::vector<std::filesystem::path> rowPictureFiles(std::string_view pictureColumn,
                                                   std::string_view description,
                                                   const std::filesystem::path& imageFolder,
                                                   std::string_view extension) {
    std::vector<std::filesystem::path> files;
    const PictureEntries entries = pictureEntries(pictureColumn);
    // The list holds main pictures, then sale pictures, then description files; description paths
    // are not compared with the column's names.
    for (const auto* names : {&entries.mainImages, &entries.saleImages})
        for (const std::string& name : *names)
            files.push_back(imageFolder / (name + std::string(extension)));
    for (std::filesystem::path& file : descriptionPictureFiles(description))
        files.push_back(std::move(file));
    return files;
}

} // namespace caskwell
