/*
 * Tests the helper functions that name, place and judge description pictures and build the texts
 * that refer to them. Folder tests check that a title cannot create a path outside the image
 * folder, and name tests fix the file name: 16 hex characters from the address and an extension
 * chosen from the bytes. The remaining tests cover the address rewriting and output wrappers used
 * by the description phase.
 */
#include "engine/description/description_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

// The length of 49 is given because the bytes contain zeros, which would cut the string short if
// it were built from a plain C string.
const std::string missingGif("GIF89a\x01\x00\x01\x00\x91\x00\x00\x00\x00\x00\xff\xff\xff\xff\xff"
                             "\xff\x00\x00\x00\x21\xf9\x04\x01\x00\x00\x02\x00\x2c\x00\x00\x00"
                             "\x00\x01\x00\x01\x00\x00\x02\x02\x54\x01\x00\x3b",
                             49);

TEST(DescriptionPicture, SanitizedTitleDropsFileNameSpecials) {
    struct Case {
        std::string title;
        std::string folder;
    };
    // Path separators, spaces, dots and other characters not allowed in file names are removed, so
    // "../.." becomes empty. Characters that GBK (code page 936) cannot hold are also dropped.
    const std::vector<Case> cases{
        {"a/b c.d", "abcd"},
        {"\\%:\t*?\"><|x", "x"},
        {"../..", ""},
        {"夏季 新款：连衣裙", "夏季新款：连衣裙"}, // the full-width colon is an ordinary character
        {"€•𠮷裙", "€裙"},                         // only what code page 936 holds
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sanitizedTitle(c.title), c.folder) << c.title;
}

TEST(DescriptionPicture, ItemFolderStaysInsideTheImageFolder) {
    struct Case {
        std::string title;
        std::string folder;
    };
    // A title that climbs upward is flattened inside /pkg/images, and an empty or slash-only title
    // gives the image folder itself.
    const std::vector<Case> cases{
        {"a/b c.d", "/pkg/images/abcd"},
        {"../../etc", "/pkg/images/etc"},
        {"/", "/pkg/images"},
        {"", "/pkg/images"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemImageFolder("/pkg/images", c.title).generic_string(), c.folder) << c.title;
    // A relative image folder still gives an absolute path.
    EXPECT_TRUE(itemImageFolder("relative/images", "t").is_absolute());
}

TEST(DescriptionPicture, NameIsTheMiddleOfTheAddressDigestAndTheBytesType) {
    struct Case {
        std::string address;
        std::string bytes;
        std::string name;
    };
    // The same address always gives the same 16 characters, and the extension follows the bytes:
    // JPEG, GIF, PNG and TIFF each give their own. Unrecognised or empty bytes give a longer name
    // ending in .JPG.
    const std::vector<Case> cases{
        {"abc", "\xFF\xD8\xFF\xE0", "3cd24fb0d6963f7d.jpg"},
        {"abc", missingGif, "3cd24fb0d6963f7d.gif"},
        // The digest is taken over the address's GBK bytes.
        {"http://img.example/图.jpg", "\x89PNG\r\n", "12eeadec79f8e8c4.png"},
        {"abc", "II*", "3cd24fb0d6963f7d.tiff"},
        {"abc", "<html>", "3cd24fb0d6963f7d.3C68746D6C.JPG"},
        {"abc", "", "3cd24fb0d6963f7d..JPG"},
    };
    for (const Case& c : cases) {
        const std::string name = descImageName(c.address, c.bytes);
        EXPECT_EQ(name, c.name) << c.address;
        // A name longer than descImageNameLength means the bytes had no recognised type;
        // recognised names have exactly 20 characters.
        EXPECT_EQ(name.size() > descImageNameLength, c.name.size() != 20) << c.name;
    }
}

TEST(DescriptionPicture, FailedPictures) {
    struct Case {
        std::string bytes;
        bool failed;
    };
    // Empty bytes count as failed, and so does this exact GIF, but not the same GIF with one more
    // byte. A 404 counts after a space, but not after a zero byte or when its digits are split.
    const std::vector<Case> cases{
        {"", true},
        {missingGif, true},
        {missingGif + "x", false},
        {"<html><title>404 Not Found</title></html>", true},
        {"\xFF\xD8\xFF\xE0 404", true},
        {std::string("\xFF\xD8\xFF\xE0\x00", 5) + "404", false},
        {"\xFF\xD8\xFF\xE0 40 4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isFailedPicture(c.bytes), c.failed) << c.bytes;
}

TEST(DescriptionPicture, DownloadAddressUnescapesAmpersands) {
    // Every &amp; is replaced, not just the first.
    EXPECT_EQ(pictureDownloadAddress("http://img.example/a.jpg?x=1&amp;y=2&amp;z=3"),
              "http://img.example/a.jpg?x=1&y=2&z=3");
}

TEST(DescriptionPicture, LocalReferenceIsAFileAddress) {
    EXPECT_EQ(localReference("/pkg/images/t/3cd24fb0d6963f7d.jpg"),
              "file:///pkg/images/t/3cd24fb0d6963f7d.jpg");
}

TEST(DescriptionPicture, WirelessDescriptionWrapsTagsOnly) {
    // Empty input stays empty, so an item without picture tags gets no wapDesc wrapper.
    EXPECT_EQ(wirelessDescription("<img>/a.jpg</img>"), "<wapDesc><img>/a.jpg</img></wapDesc>");
    EXPECT_EQ(wirelessDescription(""), "");
}

} // namespace
} // namespace caskwell
