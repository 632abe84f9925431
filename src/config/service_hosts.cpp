/*
 * Reads and writes services.ini through one table that ties each section and key to a ServiceHosts
 * field, so loading and writing use the same key names. Loading first creates the file with the
 * defaults when it is known to be missing, then replaces a default only for keys that are present
 * in the file. Files are opened with GBK-or-UTF-8 decoding, and writes leave them with mode 0600.
 */
#include "config/service_hosts.h"

#include <sys/stat.h>

#include <cstdio>

#include "config/ini_file.h"
#include "text/text_search.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace caskwell {

namespace {

struct HostKey {
    const char* section;
    const char* key;
    // A member pointer, so one loop can read or write every field.
    std::string ServiceHosts::*field;
};

constexpr std::array hostKeys{
    HostKey{"HOSTS", "ItemDetailHost", &ServiceHosts::itemDetailHost},
    HostKey{"HOSTS", "TmallDetailHost", &ServiceHosts::tmallDetailHost},
    HostKey{"HOSTS", "SecurityCheckHost", &ServiceHosts::securityCheckHost},
    HostKey{"HOSTS", "TaobaoLoginHost", &ServiceHosts::taobaoLoginHost},
    HostKey{"HOSTS", "WorkbenchHost", &ServiceHosts::workbenchHost},
    HostKey{"HOSTS", "OfferPostHost", &ServiceHosts::offerPostHost},
    HostKey{"HOSTS", "SpuHost", &ServiceHosts::spuHost},
    HostKey{"HOSTS", "TaobaoUploadHost", &ServiceHosts::taobaoUploadHost},
    HostKey{"HOSTS", "TaobaoOpenHost", &ServiceHosts::taobaoOpenHost},
    HostKey{"HOSTS", "MakerServiceHost", &ServiceHosts::makerServiceHost},
    HostKey{"HOSTS", "AuxCategoryHost", &ServiceHosts::auxCategoryHost},
    HostKey{"TLS", "ca_file", &ServiceHosts::caFile},
    HostKey{"ACCOUNT", "offer_post_cookies", &ServiceHosts::offerPostCookies},
    HostKey{"ACCOUNT", "csrf_token", &ServiceHosts::csrfToken},
};

constexpr mode_t ownerOnly = 0600;

IniFile servicesFile(const AppHome& home) {
    return IniFile(home.servicesFile(), IniEncoding::GbkOrUtf8, ownerOnly);
}

} // namespace

std::vector<std::string> marketplacePageHosts(const ServiceHosts& hosts) {
    std::vector<std::string> pageHosts;
    for (const std::string* host :
         {&hosts.itemDetailHost, &hosts.tmallDetailHost, &hosts.offerPostHost, &hosts.spuHost}) {
        // Names are lower-cased before the duplicate check. With the defaults, the
        // offer-publishing and standard-product hosts are equal, which gives three names, not
        // four.
        std::string name = lowerAscii(*host);
        if (!name.empty() && std::ranges::find(pageHosts, name) == pageHosts.end())
            pageHosts.push_back(std::move(name));
    }
    return pageHosts;
}

ServiceHosts loadServiceHosts(const AppHome& home) {
    std::error_code error;
    // The file is created only when the check succeeded and found nothing, so a folder that cannot
    // be examined is not written to.
    if (!std::filesystem::exists(home.servicesFile(), error) && !error)
        writeServiceHosts(home, ServiceHosts{});
    const IniDocument file = servicesFile(home).document();
    ServiceHosts hosts;
    for (const HostKey& entry : hostKeys)
        if (auto value = file.value(entry.section, entry.key))
            hosts.*entry.field = std::move(*value);
    return hosts;
}

std::optional<std::string> protectAccountValues(const AppHome& home) {
    const std::filesystem::path path = home.servicesFile();
    struct stat status {};
    // Nothing is done when the file cannot be examined or has no group or other permission bits.
    if (::stat(path.c_str(), &status) != 0 || (status.st_mode & 077) == 0)
        return std::nullopt;
    const ServiceHosts hosts = loadServiceHosts(home);
    if (hosts.offerPostCookies.empty() && hosts.csrfToken.empty())
        return std::nullopt;
    // When chmod fails, the file keeps its mode and the warning says so. Otherwise the warning
    // gives the old permission bits as four octal digits, such as 0644.
    if (::chmod(path.c_str(), ownerOnly) != 0)
        return "services.ini 含有账户信息，其他人也能读取，且无法改为只有你能读写：" +
               path.string();
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    return "services.ini 含有账户信息，其他人也能读取（" + std::string(mode) +
           "）：已改为只有你能读写（0600）：" + path.string();
}

bool writeServiceHosts(const AppHome& home, const ServiceHosts& hosts) {
    std::error_code error;
    std::filesystem::create_directories(home.optionsFolder(), error);
    std::vector<IniEntry> entries;
    for (const HostKey& entry : hostKeys)
        entries.push_back({entry.section, entry.key, hosts.*entry.field});
    return servicesFile(home).write(entries);
}

} // namespace caskwell
