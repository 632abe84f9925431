#include "files/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace caskwell {
namespace {

TEST(SystemErrorTextTest, TheOwnerReadsTheReasonInChinese) {
    EXPECT_EQ(systemErrorText(ENOENT), "没有那个文件或目录");
    EXPECT_EQ(systemErrorText(std::make_error_code(std::errc::no_space_on_device)), "磁盘空间不足");
    EXPECT_EQ(systemErrorText(std::error_code(EROFS, std::system_category())),
              "只读文件系统，不能写入");
    // A number the table does not know is still told.
    EXPECT_EQ(systemErrorText(EHOSTDOWN), "系统错误（错误号 " + std::to_string(EHOSTDOWN) + "）");
}

} // namespace
} // namespace caskwell
