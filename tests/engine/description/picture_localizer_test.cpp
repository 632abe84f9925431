// The description's pictures through the real web client against the sample marketplace: every
// try is bounded by the picture limit, and a picture cut without a length never becomes a file.
#include "engine/description/picture_localizer.h"

#include "rules/page_rules.h"
#include "support/fake_job.h"
#include "support/market_fixture.h"
#include "support/temp_folder.h"

#include <filesystem>

namespace caskwell {
namespace {

using PictureLocalizerTest = MarketTest;

TEST_F(PictureLocalizerTest, APictureIsStoredOnlyWholeAndWithinThePictureLimit) {
    limits.pictureBytes = 1 << 20;
    WebClient web(limits);
    struct Case {
        std::string picture;
        OutcomeKind kind;
    };
    const std::vector<Case> cases{
        {"a.jpg", OutcomeKind::Done},
        {"huge-a.jpg", OutcomeKind::TooLarge}, // 2 MB, within the page limit
        {"cut-a.jpg", OutcomeKind::PictureNotWhole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        testing::TempFolder folder;
        testing::FakeJob job;
        const ItemTask task{1, 1, 1, "1", ""};
        PictureFileUse files;
        PictureLocalizer localizer(job, task, web, files, folder.path(), false,
                                   "<img src=\"" + http("/img/" + c.picture) + "\">");
        EXPECT_EQ(localizer.run(*shippedRules(), PicturePattern::ImageTag).kind, c.kind);
        EXPECT_EQ(localizer.usedFiles().size(), c.kind == OutcomeKind::Done ? 1u : 0u);
        EXPECT_EQ(std::filesystem::is_empty(folder.path()), c.kind != OutcomeKind::Done);
    }
}

} // namespace
} // namespace caskwell
