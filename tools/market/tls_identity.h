#pragma once
// The marketplace's throw-away TLS identity, made at start-up: a certificate authority of its
// own and a server certificate it signed for localhost and 127.0.0.1. A client trusts the
// authority's certificate (written as a PEM file) to talk to the marketplace over https.

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>

namespace caskwell::market {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct ContextFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;
using TlsContext = std::unique_ptr<SSL_CTX, ContextFree>;

struct TlsIdentity {
    Key authorityKey;
    Certificate authority;
    Key serverKey;
    Certificate server;
};

// A fresh identity; throws std::runtime_error when OpenSSL cannot make one.
TlsIdentity createTlsIdentity();

std::string certificatePem(X509* certificate);

// A server context presenting the identity's server certificate.
TlsContext serverContext(const TlsIdentity& identity);

} // namespace caskwell::market
