#include "web/tls_trust.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace caskwell {

namespace {

struct X509Free {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Certificates = std::vector<std::unique_ptr<X509, X509Free>>;

std::mutex trustMutex;
std::shared_ptr<const Certificates> extraCertificates;
std::atomic<std::uint64_t> generation{1};

std::shared_ptr<const Certificates> currentExtra() {
    std::lock_guard lock(trustMutex);
    return extraCertificates;
}

Certificates readCertificates(const std::filesystem::path& path) {
    Certificates certificates;
    std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(path.c_str(), "r"), BIO_free);
    if (!file)
        return certificates;
    while (X509* certificate = PEM_read_bio_X509(file.get(), nullptr, nullptr, nullptr))
        certificates.emplace_back(certificate);
    ERR_clear_error(); // the read that ends the loop leaves an end-of-file error behind
    return certificates;
}

CURLcode addExtraTrust(CURL*, void* sslContext, void*) {
    const auto certificates = currentExtra();
    if (!certificates)
        return CURLE_OK;
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    for (const auto& certificate : *certificates)
        X509_STORE_add_cert(store, certificate.get());
    return CURLE_OK;
}

} // namespace

bool setExtraCaFile(const std::filesystem::path& path) {
    auto certificates =
        std::make_shared<Certificates>(path.empty() ? Certificates() : readCertificates(path));
    const bool usable = path.empty() || !certificates->empty();
    {
        std::lock_guard lock(trustMutex);
        extraCertificates = certificates->empty() ? nullptr : std::move(certificates);
    }
    ++generation;
    return usable;
}

std::uint64_t trustGeneration() {
    return generation.load();
}

void applyTlsTrust(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The system's authorities come from the bundle file alone: with a certificate folder as
    // well, curl reads the whole bundle again for every new connection instead of keeping it,
    // which made each reconnection after a failed download cost tens of milliseconds of CPU.
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, addExtraTrust);
}

} // namespace caskwell
