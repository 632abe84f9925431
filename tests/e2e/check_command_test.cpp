// caskwell-cli check: exit codes and the two output forms.
#include "e2e/cli_run.h"

#include "package/taobao_package.h"
#include "package/taobao_row.h"

#include <gtest/gtest.h>

namespace caskwell::testing {
namespace {

TEST(CheckCommand, ExitCodesAndOutputFormsTellWhatWasFound) {
    const TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    ItemRecord clean;
    clean.title = "雪纺连衣裙";
    clean.cid = "50010850";
    clean.price = "12.5";
    ItemRecord noCategory = clean;
    noCategory.cid = "0";
    const auto write = [&](const std::string& name, const std::string& bytes) {
        writeBytes(dir / name, bytes);
        return (dir / name).string();
    };
    const std::string cleanPackage = write("clean.csv", taobaoPackageBytes(taobaoRowText(clean)));
    const std::string faultyPackage =
        write("faulty.csv", taobaoPackageBytes(taobaoRowText(clean) + taobaoRowText(noCategory)));
    const std::string notAPackage = write("list.csv", "a,b\r\n");

    const CliResult ok = runCli({"check", cleanPackage});
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(ok.out, "");

    const CliResult found = runCli({"check", faultyPackage});
    EXPECT_EQ(found.exitCode, 3);
    EXPECT_EQ(found.out, "2\tno-category\t类目不正确：0\n");
    const CliResult json = runCli({"check", faultyPackage, "--json"});
    EXPECT_EQ(json.exitCode, 3);
    EXPECT_EQ(json.out, "[{\"row\":2,\"code\":\"no-category\",\"detail\":\"类目不正确：0\"}]\n");

    for (const std::string& refused : {notAPackage, (dir / "missing.csv").string()}) {
        const CliResult result = runCli({"check", refused});
        EXPECT_EQ(result.exitCode, 2) << refused;
        EXPECT_NE(result.err, "");
    }
}

} // namespace
} // namespace caskwell::testing
