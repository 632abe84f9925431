// Packages the check reads: a file the user points 检查数据包 at may hold any bytes.
#include "check/package_check.h"
#include "fuzz_input.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    static const std::filesystem::path pictures = fuzz::scratchFolder("pictures");
    const std::string_view bytes = fuzz::inputText(data, size);
    (void)checkPackageBytes(bytes, pictures);
    (void)packagePictureFiles(bytes, pictures);
    return 0;
}
