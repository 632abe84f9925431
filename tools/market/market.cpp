#include "market/market.h"

#include "market/real_size_pages.h"
#include "market/route_groups.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace caskwell::market {

namespace {

std::filesystem::path makeTemporaryDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "caskwell-market-XXXXXX");
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

} // namespace

Market::Market(const MarketOptions& options)
    : identity_(createTlsIdentity()), tls_(serverContext(identity_)),
      securityCheck_(options.securityCheckHost, options.securityChecks) {
    std::filesystem::path dir = options.dir;
    if (dir.empty()) {
        ownDir_ = makeTemporaryDir();
        dir = ownDir_;
    }
    std::filesystem::create_directories(dir);
    caFile_ = dir / "caskwell-market-ca.pem";
    std::ofstream(caFile_, std::ios::binary | std::ios::trunc)
        << certificatePem(identity_.authority.get());
    if (!std::filesystem::exists(caFile_))
        throw std::runtime_error("cannot write " + caFile_.string());
    addMarketRoutes(router_);
    if (options.realSizeItemPages)
        addRealSizeItemRoutes(router_);
    addSecurityCheckRoute(router_, securityCheck_);
    server_ = std::make_unique<HttpServer>(router_, tls_.get(), options.httpPort, options.httpsPort,
                                           options.behaviour);
}

Market::~Market() {
    server_.reset();
    if (!ownDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(ownDir_, ignored);
    }
}

} // namespace caskwell::market
