// Set-Cookie headers from any server: a cookie that is kept must survive the cookie file.
#include "fuzz_input.h"
#include "web/cookie_file.h"
#include "web/set_cookie.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    const CookieTime now{std::chrono::seconds(1'700'000'000)};
    const auto cookie =
        parseSetCookie("https://www.example.com/shop/a.html", fuzz::inputText(data, size), now);
    if (!cookie)
        return 0;
    const std::vector<Cookie> saved = parseCookieFile(formatCookieFile({*cookie}));
    if (saved.size() != 1 || saved[0].name != cookie->name || saved[0].value != cookie->value ||
        saved[0].domain != cookie->domain || saved[0].path != cookie->path)
        std::abort();
    return 0;
}
