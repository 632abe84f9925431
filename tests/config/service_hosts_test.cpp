/*
 * Tests the services file, which holds host names, a CA file path and account values as a
 * ServiceHosts. loadServiceHosts reads the file, creating it with the defaults when it is missing.
 * writeServiceHosts stores every field. protectAccountValues narrows the file's mode when others
 * could read stored account values. Each case uses its own TempFolder home and checks the fields,
 * the bytes on disk and the file mode.
 */
#include "config/service_hosts.h"

#include "support/temp_folder.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

using testing::fileBytes;
using testing::fileMode;
using testing::TempFolder;
using testing::writeBytes;

TEST(ServiceHostsTest, AMissingFileIsCreatedWithTheDefaultsForItsOwnerOnly) {
    TempFolder folder;
    const AppHome home(folder.path());

    const ServiceHosts hosts = loadServiceHosts(home);

    // A default-built ServiceHosts holds the two detail hosts and leaves the other hosts empty,
    // and the created file loads back equal to it.
    EXPECT_EQ(hosts, ServiceHosts{});
    EXPECT_EQ(hosts.itemDetailHost, "detail.1688.com");
    EXPECT_EQ(hosts.tmallDetailHost, "detail.tmall.com");
    EXPECT_EQ(hosts.makerServiceHost, "");
    EXPECT_EQ(hosts.auxCategoryHost, "");
    EXPECT_EQ(fileMode(home.servicesFile()), 0600u);
    const std::string text = fileBytes(home.servicesFile());
    // The two detail hosts carry their defaults, while MakerServiceHost, AuxCategoryHost and the
    // TLS and ACCOUNT keys are written empty.
    for (const char* line :
         {"[HOSTS]\r\n", "ItemDetailHost=detail.1688.com\r\n",
          "TmallDetailHost=detail.tmall.com\r\n",
          "SecurityCheckHost=", "TaobaoLoginHost=", "WorkbenchHost=", "OfferPostHost=", "SpuHost=",
          "TaobaoUploadHost=", "TaobaoOpenHost=", "MakerServiceHost=\r\n", "AuxCategoryHost=\r\n",
          "[TLS]\r\nca_file=\r\n", "[ACCOUNT]\r\noffer_post_cookies=\r\ncsrf_token=\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(ServiceHostsTest, WrittenHostsWithPortsAndSecretsReadBack) {
    TempFolder folder;
    // The home folder does not exist yet. The write creates it along with the file, and every
    // field, ports and cookie string included, reads back unchanged.
    const AppHome home(folder.path() / "fresh");
    ServiceHosts hosts;
    hosts.itemDetailHost = "127.0.0.1:8443";
    hosts.tmallDetailHost = "127.0.0.1:8444";
    hosts.securityCheckHost = "sec.127.0.0.1:8443";
    hosts.taobaoLoginHost = "localhost:8080";
    hosts.workbenchHost = "localhost:8081";
    hosts.offerPostHost = "localhost:8082";
    hosts.spuHost = "localhost:8083";
    hosts.taobaoUploadHost = "localhost:8084";
    hosts.taobaoOpenHost = "localhost:8085";
    hosts.makerServiceHost = "127.0.0.1:9000";
    hosts.auxCategoryHost = "127.0.0.1:9001";
    hosts.caFile = "/tmp/market-ca.pem";
    hosts.offerPostCookies = "cookie2=abc; _tb_token_=xyz";
    hosts.csrfToken = "token-1";

    ASSERT_TRUE(writeServiceHosts(home, hosts));

    EXPECT_EQ(loadServiceHosts(home), hosts);
    EXPECT_EQ(fileMode(home.servicesFile()), 0600u);
}

TEST(ServiceHostsTest, WritingTightensAWiderMode) {
    TempFolder folder;
    const AppHome home(folder.path());
    writeBytes(home.servicesFile(), "[ACCOUNT]\r\ncsrf_token=old\r\n");
    std::filesystem::permissions(home.servicesFile(), std::filesystem::perms(0644));
    ServiceHosts hosts;
    hosts.csrfToken = "new";
    // The file was 0644 before, and writing leaves it at 0600.
    ASSERT_TRUE(writeServiceHosts(home, hosts));
    EXPECT_EQ(fileMode(home.servicesFile()), 0600u);
    EXPECT_EQ(loadServiceHosts(home).csrfToken, "new");
}

TEST(ServiceHostsTest, AFileOthersMayReadLosesTheirAccessWhenItHoldsAccountValues) {
    struct Case {
        unsigned mode;
        std::string account; // the [ACCOUNT] lines
        unsigned modeAfter;
        bool warned;
    };
    // The mode is narrowed to 0600 and a warning returned only when the file is readable beyond
    // its owner and an ACCOUNT key holds a value. An empty token, or a file already limited to its
    // owner, leaves the mode alone with no warning.
    const std::vector<Case> cases{
        {0644, "csrf_token=t0ken\r\n", 0600, true},
        {0640, "offer_post_cookies=a=1\r\n", 0600, true},
        {0644, "csrf_token=\r\n", 0644, false},
        {0600, "csrf_token=t0ken\r\n", 0600, false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const AppHome home(folder.path());
        std::filesystem::create_directories(home.optionsFolder());
        writeBytes(home.servicesFile(), "[HOSTS]\r\n[ACCOUNT]\r\n" + c.account);
        std::filesystem::permissions(home.servicesFile(), std::filesystem::perms(c.mode));
        const std::optional<std::string> warning = protectAccountValues(home);
        EXPECT_EQ(fileMode(home.servicesFile()), c.modeAfter) << c.account;
        ASSERT_EQ(warning.has_value(), c.warned) << c.account;
        if (warning) {
            // The warning text names the mode it set.
            EXPECT_NE(warning->find("0600"), std::string::npos) << *warning;
        }
    }
}

TEST(ServiceHostsTest, ReadsEditedFilesInEitherEncoding) {
    // A hand-edited file: a comment line, lower-case section and key names, blanks around a value,
    // and a key the loader does not know.
    const std::string edited = "; 本地样例市场\r\n[hosts]\r\nitemdetailhost = 127.0.0.1:8443 \r\n"
                               "MakerServiceHost=\r\n说明=样例\r\n[ACCOUNT]\r\ncsrf_token=t\r\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {"UTF-8", edited},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + edited},
        {"GBK", toGbk(edited)},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const AppHome home(folder.path());
        writeBytes(home.servicesFile(), c.bytes);

        const ServiceHosts hosts = loadServiceHosts(home);

        EXPECT_EQ(hosts.itemDetailHost, "127.0.0.1:8443") << c.name;
        EXPECT_EQ(hosts.csrfToken, "t") << c.name;
        // Keys left out of the file keep their defaults; a key written empty is off.
        EXPECT_EQ(hosts.tmallDetailHost, "detail.tmall.com") << c.name;
        EXPECT_EQ(hosts.makerServiceHost, "") << c.name;
        // Loading leaves an existing file's bytes as they were, in each encoding.
        EXPECT_EQ(fileBytes(home.servicesFile()), c.bytes) << c.name;
    }
}

TEST(ServiceHostsTest, AnUnwritableHomeGivesTheDefaults) {
    TempFolder folder;
    writeBytes(folder.path() / "home", "a file where the folder should be");
    const AppHome home(folder.path() / "home");
    // When the home path is a plain file, loading falls back to the defaults and writing returns
    // false.
    EXPECT_EQ(loadServiceHosts(home), ServiceHosts{});
    EXPECT_FALSE(writeServiceHosts(home, ServiceHosts{}));
}

} // namespace
} // namespace caskwell
