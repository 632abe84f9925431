#include "engine/item/picture_file_use.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace caskwell {
namespace {

// A file goes when the last item that used it gives it up, and only when the run made it: a
// file that was there before the run (a picture of an earlier package) always stays.
TEST(PictureFileUse, AFileGoesWhenNoItemOfTheRunUsesItAndTheRunMadeIt) {
    struct Case {
        std::string name;
        int claims;   // items that wrote the file
        bool made;    // the run made it
        int releases; // items that gave it up
        bool stays;
    };
    const std::vector<Case> cases{
        {"one item gives up what it made", 1, true, 1, false},
        {"another item still uses it", 2, true, 1, true},
        {"both items gave it up", 2, true, 2, false},
        {"there before the run", 1, false, 1, true},
        {"never claimed", 0, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempFolder folder;
        const std::filesystem::path file = folder.path() / "a.jpg";
        std::ofstream(file) << "picture";
        PictureFileUse use;
        for (int i = 0; i < c.claims; ++i)
            use.claim(file);
        if (c.made)
            use.markMade(file);
        for (int i = 0; i < c.releases; ++i)
            use.release({file});
        EXPECT_EQ(std::filesystem::exists(file), c.stays);
    }
}

} // namespace
} // namespace caskwell
