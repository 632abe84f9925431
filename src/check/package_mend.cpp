/*
 * Mends a package by splicing new field text into its original bytes rather than rewriting the
 * whole package, so every field no rule changed keeps its exact characters. For each well-formed
 * row, the mended columns are decoded into ListingFields and run through mendListingFields. Each
 * field that now differs from what was read becomes a Splice over that field's raw place, and the
 * splices are sorted and applied in one pass. mendPackageFile saves the old bytes as a ".bak"
 * file, writes the mended bytes, and only then deletes the image files of pictures that no row
 * holds any more.
 */
#include "check/package_mend.h"

#include "check/delimited_records.h"
#include "check/package_text.h"
#include "check/picture_files.h"
#include "check/row_columns.h"
#include "files/file_read.h"
#include "files/file_replace.h"
#include "text/gbk_codec.h"

#include <algorithm>
#include <array>
#include <set>

namespace caskwell {

namespace {

// The columns the mend rules work on, by package kind; an empty name: the kind has none.
struct FieldColumn {
    // A member pointer into ListingFields, so one table drives both reading the fields and writing
    // them back.
    std::string ListingFields::*field;
    std::string_view taobao;
    std::string_view biz;
};

constexpr std::array<FieldColumn, 6> fieldColumns{{
    {&ListingFields::title, "title", "subject"},
    {&ListingFields::price, "price", ""},
    {&ListingFields::num, "num", ""},
    {&ListingFields::skuProps, "skuProps", ""},
    {&ListingFields::skuArray, "", "skuArray"},
    {&ListingFields::picture, "picture", "imageList"},
}};

std::string_view columnName(const FieldColumn& column, PackageKind kind) {
    return kind == PackageKind::Biz ? column.biz : column.taobao;
}

// A field of the text replaced by new raw characters.
struct Splice {
    FieldPlace place;
    std::string text;
};

// Expects splices sorted by place and not overlapping; the text between them is copied unchanged.
// For "a,bb,c" and a splice of place {2, 4} with "X", the result is "a,X,c".
std::string spliced(std::string_view text, const std::vector<Splice>& splices) {
    std::string out;
    std::size_t at = 0;
    for (const Splice& splice : splices) {
        out.append(text.substr(at, splice.place.begin - at)).append(splice.text);
        at = splice.place.end;
    }
    return out.append(text.substr(at));
}

// The package names the files to remove: only a name that stays inside the image folder counts.
bool isPlainFileName(std::string_view name) {
    // Refuses an empty name, a name starting with a dot, and any name holding a slash or
    // backslash.
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

} // namespace

PackageMendResult mendPackageBytes(std::string_view bytes) {
    PackageMendResult result;
    // A Taobao package is mended in its own bytes: only a changed field is converted back to GBK.
    const std::optional<PackageText> package = readPackageText(bytes, true);
    if (!package) {
        result.error = "不是淘宝助理或商机助理数据包";
        return result;
    }
    result.readable = true;
    result.kind = package->kind;
    const bool biz = package->kind == PackageKind::Biz;
    // Taobao fields are GBK in the raw text, so they are decoded for the rules and encoded back;
    // Business Assistant text is used as it is.
    const auto decode = [biz](std::string_view raw) {
        return biz ? std::string(raw) : fromGbk(raw);
    };
    const auto encode = [biz](std::string_view text) {
        return biz ? std::string(text) : toGbk(text);
    };
    const char separator = package->separator();
    const RowColumns columns(delimitedRecords(package->header[1], separator).front());
    const std::string_view rows = package->rows();
    const std::string_view pictureColumn = biz ? "imageList" : "picture";

    std::vector<Splice> splices;
    std::vector<std::string> dropped;
    std::set<std::string> pictures; // the image names the mended rows hold
    int row = 0;
    for (const PlacedRecord& record : placedRecords(rows, separator)) {
        ++row;
        // A malformed row is not mended, but its pictures still count as held, so no file it names
        // is deleted.
        if (record.fields.size() != columns.count()) {
            const PictureEntries held =
                pictureEntries(decode(columns.field(record.fields, pictureColumn)));
            pictures.insert(held.mainImages.begin(), held.mainImages.end());
            pictures.insert(held.saleImages.begin(), held.saleImages.end());
            continue;
        }
        ListingFields fields;
        fields.kind = package->kind;
        for (const FieldColumn& column : fieldColumns)
            if (const std::string_view name = columnName(column, fields.kind); !name.empty())
                fields.*column.field = decode(columns.field(record.fields, name));
        // The fields as read, kept to find out afterwards which columns a rule changed.
        const ListingFields read = fields;
        MendOutcome outcome = mendListingFields(fields);
        for (RowMend& mend : outcome.mends)
            result.mends.push_back({row, std::move(mend)});
        dropped.insert(dropped.end(), outcome.droppedPictures.begin(),
                       outcome.droppedPictures.end());
        for (const FieldColumn& column : fieldColumns) {
            const std::string_view name = columnName(column, fields.kind);
            const std::optional<std::size_t> index =
                name.empty() ? std::nullopt : columns.index(name);
            if (!index || fields.*column.field == read.*column.field)
                continue;
            const FieldPlace place = record.places[*index];
            // A field that was quoted in the package stays quoted, whether or not its new value
            // needs quotes.
            const bool quoted = place.begin < place.end && rows[place.begin] == '"';
            // Places are relative to the rows, so rowsAt shifts them to positions in the whole
            // package text.
            splices.push_back({{package->rowsAt + place.begin, package->rowsAt + place.end},
                               delimitedField(encode(fields.*column.field), separator, quoted)});
        }
        const PictureEntries held = pictureEntries(fields.picture);
        pictures.insert(held.mainImages.begin(), held.mainImages.end());
        pictures.insert(held.saleImages.begin(), held.saleImages.end());
    }
    // A dropped name is deleted only if no row, mended or malformed, still holds it, and each name
    // is listed once.
    for (const std::string& name : dropped)
        if (!pictures.contains(name) &&
            std::ranges::find(result.droppedPictures, name) == result.droppedPictures.end())
            result.droppedPictures.push_back(name);

    // With no change, the result is the input bytes as they were.
    if (splices.empty()) {
        result.bytes = std::string(bytes);
        return result;
    }
    std::ranges::sort(splices, {}, [](const Splice& s) { return s.place.begin; });
    PackageText mended = *package;
    mended.text = spliced(package->text, splices);
    result.bytes = packageTextBytes(mended, true);
    return result;
}

PackageMendResult mendPackageFile(const std::filesystem::path& path,
                                  const std::filesystem::path& imageFolder) {
    PackageMendResult result;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        result.error = "数据包文件不存在";
        return result;
    }
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes) {
        result.error = "无法读取数据包文件";
        return result;
    }
    result = mendPackageBytes(*bytes);
    // A package with no mends is neither backed up nor rewritten.
    if (!result.readable || result.mends.empty())
        return result;
    std::filesystem::path backup = path;
    backup += ".bak";
    // The backup is written first; if that fails, the package file itself is not touched.
    if (const FileWriteResult kept = replaceFileContent(backup, *bytes); !kept) {
        result.error = "无法保存备份 " + backup.string() + "：" + kept.error.message();
        return result;
    }
    if (const FileWriteResult written = replaceFileContent(path, result.bytes); !written) {
        result.error = "无法写入数据包：" + written.error.message();
        return result;
    }
    const std::string extension = result.kind == PackageKind::Biz ? ".ali" : ".tbi";
    // Removal errors go into `error` and are not reported; a failed removal leaves the file in
    // place.
    for (const std::string& name : result.droppedPictures)
        if (isPlainFileName(name))
            std::filesystem::remove(imageFolder / (name + extension), error);
    return result;
}

} // namespace caskwell
