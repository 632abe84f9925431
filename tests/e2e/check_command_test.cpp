// caskwell-cli check: exit codes and the two output forms.
#include "e2e/cli_run.h"

#include "files/file_read.h"
#include "package/taobao_package.h"
#include "package/taobao_row.h"

#include <gtest/gtest.h>

namespace caskwell::testing {
namespace {

// Three inputs: a one-row package, a package whose second row has category "0", and a CSV file
// that is not a package.
TEST(CheckCommand, ExitCodesAndOutputFormsTellWhatWasFound) {
    const TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    ItemRecord clean;
    clean.title = "雪纺连衣裙";
    clean.cid = "50010850";
    clean.price = "12.5";
    // A copy of the clean item differing only in cid, so the one finding must be at row 2.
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

    // A package with nothing to report gives exit code 0 and an empty standard output.
    const CliResult ok = runCli({"check", cleanPackage});
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(ok.out, "");

    // Findings give exit code 3. The plain form writes one line per finding: the row, the code and
    // the detail, separated by tabs.
    const CliResult found = runCli({"check", faultyPackage});
    EXPECT_EQ(found.exitCode, 3);
    EXPECT_EQ(found.out, "2\tno-category\t类目不正确：0\n");
    // --json keeps exit code 3 and writes the same finding as a one-element array of objects on a
    // single line.
    const CliResult json = runCli({"check", faultyPackage, "--json"});
    EXPECT_EQ(json.exitCode, 3);
    EXPECT_EQ(json.out, "[{\"row\":2,\"code\":\"no-category\",\"detail\":\"类目不正确：0\"}]\n");

    // A file that is not a package and a missing file both give exit code 2 and a message on
    // standard error.
    for (const std::string& refused : {notAPackage, (dir / "missing.csv").string()}) {
        const CliResult result = runCli({"check", refused});
        EXPECT_EQ(result.exitCode, 2) << refused;
        EXPECT_NE(result.err, "");
    }
}

TEST(CheckCommand, MendMendsInPlaceAndListsWhatIsLeft) {
    const TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    ItemRecord clean;
    clean.title = "雪纺连衣裙";
    clean.cid = "50010850";
    clean.price = "10";
    clean.num = "8";
    clean.skuProps = "10:3::1627207:28320;12:5::1627207:28321;";
    // stock differs from clean only in num, 320 against 8. Mending must turn it back into clean's
    // package byte for byte.
    ItemRecord stock = clean;
    stock.num = "320";
    ItemRecord noCategory = clean;
    noCategory.cid = "0";
    const auto write = [&](const std::string& name, const std::string& bytes) {
        writeBytes(dir / name, bytes);
        return (dir / name).string();
    };
    const std::string original = taobaoPackageBytes(taobaoRowText(stock));
    const std::string mendable = write("mendable.csv", original);
    const std::string mixed =
        write("mixed.csv", taobaoPackageBytes(taobaoRowText(stock) + taobaoRowText(noCategory)));

    // --mend rewrites the file in place and keeps the old bytes beside it with ".bak" added. It
    // reports each change and the mended and possibly-refused counts on standard error, and exits
    // 0 when nothing is left.
    const CliResult mended = runCli({"check", "--mend", mendable});
    EXPECT_EQ(mended.exitCode, 0);
    EXPECT_EQ(mended.out, "");
    EXPECT_EQ(mended.err, "修正：第 1 个宝贝 数量 320 → 8\n已修正 1 处，可能被拒绝 0 个\n");
    EXPECT_EQ(*readFileBytes(mendable), taobaoPackageBytes(taobaoRowText(clean)));
    EXPECT_EQ(*readFileBytes(mendable + ".bak"), original);

    // The stock row is mended but the no-category row cannot be, so that row is still listed on
    // standard output and the exit code stays 3.
    const CliResult left = runCli({"check", "--mend", mixed});
    EXPECT_EQ(left.exitCode, 3);
    EXPECT_EQ(left.out, "2\tno-category\t类目不正确：0\n");
    EXPECT_NE(left.err.find("已修正 1 处，可能被拒绝 1 个"), std::string::npos) << left.err;

    // A file that is not a package is still refused with exit code 2 under --mend.
    EXPECT_EQ(runCli({"check", "--mend", write("list.csv", "a,b\r\n")}).exitCode, 2);
}

} // namespace
} // namespace caskwell::testing
