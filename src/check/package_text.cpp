/*
 * Splits a package file into its three header lines and the offset where item rows start, and
 * turns such a text back into file bytes. A leading FF FE pair selects the UTF-16 Business
 * Assistant layout with LF line ends; any other file is read as a Taobao package with CRLF line
 * ends. Pass packageTextBytes the same GBK choice that readPackageText was given, so it encodes
 * the text the way it was decoded.
 */
#include "check/package_text.h"

#include "text/gbk_codec.h"

namespace caskwell {

namespace {

constexpr std::string_view byteOrderMark = "\xFF\xFE";

} // namespace

std::optional<PackageText> readPackageText(std::string_view bytes, bool keepGbk) {
    PackageText package;
    std::string_view lineEnd;
    if (bytes.starts_with(byteOrderMark)) {
        package.kind = PackageKind::Biz;
        package.text = fromUtf16Le(bytes.substr(byteOrderMark.size()));
        // The file ends with one zero unit after the last row.
        while (!package.text.empty() && package.text.back() == '\0') {
            package.text.pop_back();
            ++package.closingZeros;
        }
        lineEnd = "\n";
    } else {
        package.kind = PackageKind::Taobao;
        package.text = keepGbk ? std::string(bytes) : fromGbk(bytes);
        lineEnd = "\r\n";
    }
    std::size_t at = 0;
    // Each of the three header lines must end with the kind's line end; a file with fewer complete
    // lines is not a package.
    for (std::string& line : package.header) {
        const std::size_t end = package.text.find(lineEnd, at);
        if (end == std::string::npos)
            return std::nullopt;
        line = package.text.substr(at, end - at);
        at = end + lineEnd.size();
    }
    // Only the start of the first two header lines is tested; the third line is taken as it
    // stands.
    const bool known = package.kind == PackageKind::Biz
                           ? package.header[0].starts_with("appname:") &&
                                 package.header[1].starts_with("offerId\tsubject\t")
                           : package.header[0].starts_with("version 1.00") &&
                                 package.header[1].starts_with("title,cid,");
    if (!known)
        return std::nullopt;
    package.rowsAt = at;
    return package;
}

std::string packageTextBytes(const PackageText& package, bool keptGbk) {
    // The zero units stripped on reading are written back as two zero bytes each, which is one
    // UTF-16 unit.
    if (package.kind == PackageKind::Biz)
        return std::string(byteOrderMark) + toUtf16Le(package.text) +
               std::string(2 * package.closingZeros, '\0');
    return keptGbk ? package.text : toGbk(package.text);
}

} // namespace caskwell
