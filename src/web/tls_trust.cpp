#include "web/tls_trust.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace caskwell {

namespace {

struct X509Free {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Certificates = std::vector<std::unique_ptr<X509, X509Free>>;

// One certificate store for every connection of the process: the system's authorities and the
// extra ones, read once per change of trust. Left to itself, curl reads the system bundle anew
// for each handle (about 20 ms of CPU each), and the copy job runs dozens of handles.
struct X509StoreFree {
    void operator()(X509_STORE* store) const { X509_STORE_free(store); }
};
using SharedStore = std::unique_ptr<X509_STORE, X509StoreFree>;

std::mutex trustMutex;
std::shared_ptr<const Certificates> extraCertificates;
SharedStore sharedStore; // built on first use after each change of trust
std::atomic<std::uint64_t> generation{1};

// The system's bundle as libcurl was built to find it, else OpenSSL's default file.
std::string systemBundlePath() {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> probe(curl_easy_init(), curl_easy_cleanup);
    char* bundle = nullptr;
    if (probe && curl_easy_getinfo(probe.get(), CURLINFO_CAINFO, &bundle) == CURLE_OK && bundle)
        return bundle;
    return X509_get_default_cert_file();
}

SharedStore buildStore(const Certificates* extra) {
    SharedStore store(X509_STORE_new());
    if (!store)
        return store;
    static const std::string bundle = systemBundlePath();
    if (!bundle.empty())
        X509_STORE_load_file(store.get(), bundle.c_str());
    ERR_clear_error(); // a missing bundle leaves only the extra trust, as curl would
    if (extra)
        for (const auto& certificate : *extra)
            X509_STORE_add_cert(store.get(), certificate.get());
    return store;
}

// The shared store, built when needed; trustMutex is held.
X509_STORE* currentStoreLocked() {
    if (!sharedStore)
        sharedStore = buildStore(extraCertificates.get());
    return sharedStore.get();
}

// A new reference to the shared store.
X509_STORE* sharedStoreReference() {
    std::lock_guard lock(trustMutex);
    X509_STORE* store = currentStoreLocked();
    return store && X509_STORE_up_ref(store) == 1 ? store : nullptr;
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

CURLcode useSharedStore(CURL*, void* sslContext, void*) {
    X509_STORE* store = sharedStoreReference();
    if (!store)
        return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(sslContext), store); // takes the reference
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
        sharedStore.reset();
    }
    ++generation;
    return usable;
}

void loadTlsTrust() {
    std::lock_guard lock(trustMutex);
    currentStoreLocked();
}

std::uint64_t trustGeneration() {
    return generation.load();
}

void applyTlsTrust(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // curl reads no authorities of its own (it would read the whole bundle again for each handle
    // and each reconnection); every connection gets the process's shared store instead.
    curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, useSharedStore);
}

} // namespace caskwell
