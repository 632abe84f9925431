/*
 * Points an app home at a set of service hosts by writing its services file. An existing file is
 * refused unless force is set, in which case it is first moved aside to a .bak copy. The result
 * carries an outcome and a message naming the file; a default result means success.
 */
#include "market/home_pointer.h"

#include <filesystem>
#include <system_error>

namespace caskwell::market {

PointHomeResult pointHomeAt(const AppHome& home, const ServiceHosts& hosts, bool force) {
    const std::filesystem::path services = home.servicesFile();
    std::error_code error;
    // If exists reports an error, such as a permission problem, it returns false, and the write is
    // attempted as if no file were there.
    if (std::filesystem::exists(services, error)) {
        if (!force)
            return {PointHomeOutcome::Refused, services.string() +
                                                   " exists; --force replaces it and keeps it as " +
                                                   services.filename().string() + ".bak"};
        std::filesystem::path backup = services;
        // ".bak" is appended to the whole file name, keeping its extension. The rename replaces
        // any earlier backup.
        backup += ".bak";
        // A rename keeps the old file's owner-only mode.
        std::filesystem::rename(services, backup, error);
        if (error)
            return {PointHomeOutcome::Failed, "cannot keep " + services.string() + " as " +
                                                  backup.string() + ": " + error.message()};
    }
    // Reached both when no file existed and after a successful move aside.
    if (!writeServiceHosts(home, hosts))
        return {PointHomeOutcome::Failed, "cannot write " + services.string()};
    return {};
}

} // namespace caskwell::market
