// --point-home never overwrites a home's services.ini unasked: it may hold the owner's
// offer-publishing cookies and token.
#include "market/home_pointer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace caskwell::market {
namespace {

// Only the item detail host and the CSRF token are set; the other hosts keep their defaults.
ServiceHosts sampleHosts() {
    ServiceHosts hosts;
    hosts.itemDetailHost = "127.0.0.1:4443";
    hosts.csrfToken = "sample-token";
    return hosts;
}

// With no home folder yet, pointing writes the services file, and its host can be read back.
TEST(HomePointer, WritesAFreshHome) {
    const testing::TempFolder folder("home-pointer");
    const AppHome home(folder.path() / "home");
    EXPECT_EQ(pointHomeAt(home, sampleHosts(), false).outcome, PointHomeOutcome::Written);
    EXPECT_EQ(loadServiceHosts(home).itemDetailHost, "127.0.0.1:4443");
}

// The owner's file is made readable and writable by its owner alone before the home is pointed.
TEST(HomePointer, KeepsAnExistingFileUnlessForcedAndThenKeepsItsCopy) {
    const testing::TempFolder folder("home-pointer");
    const AppHome home(folder.path() / "home");
    std::filesystem::create_directories(home.servicesFile().parent_path());
    const std::string owners = "[HOSTS]\nItemDetailHost=detail.1688.com\n";
    std::ofstream(home.servicesFile()) << owners;
    ::chmod(home.servicesFile().c_str(), 0600);

    // Without force the outcome is Refused, the message mentions --force and the file keeps its
    // exact bytes.
    const PointHomeResult refused = pointHomeAt(home, sampleHosts(), false);
    EXPECT_EQ(refused.outcome, PointHomeOutcome::Refused);
    EXPECT_NE(refused.message.find("--force"), std::string::npos) << refused.message;
    EXPECT_EQ(testing::fileBytes(home.servicesFile()), owners);

    // With force the file is rewritten, and the old bytes move to the services path plus ".bak".
    // The backup keeps the owner-only mode (0600 is owner_read with owner_write).
    EXPECT_EQ(pointHomeAt(home, sampleHosts(), true).outcome, PointHomeOutcome::Written);
    std::filesystem::path backup = home.servicesFile();
    backup += ".bak";
    EXPECT_EQ(testing::fileBytes(backup), owners);
    EXPECT_EQ(std::filesystem::status(backup).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(loadServiceHosts(home).itemDetailHost, "127.0.0.1:4443");
}

} // namespace
} // namespace caskwell::market
