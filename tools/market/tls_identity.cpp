/*
 * Makes a throw-away TLS identity with OpenSSL. createTlsIdentity generates a P-256 key and a
 * self-signed authority certificate, then a second key and a server certificate signed by the
 * authority, each through makeCertificate. certificatePem turns a certificate into PEM text, and
 * serverContext builds a TLS server context from the identity's server certificate and key, so
 * both need an identity that createTlsIdentity has filled. Each OpenSSL result passed to require
 * becomes a std::runtime_error when it fails.
 */
#include "market/tls_identity.h"

#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace caskwell::market {

namespace {

// Thirty days: 30 * 24 * 3600 = 2,592,000 seconds from the moment of signing.
constexpr long validSeconds = 30L * 24 * 3600;

// Turns a failed OpenSSL step into std::runtime_error, for example "TLS identity: signature".
void require(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("TLS identity: ") + what);
}

Key newKey() {
    // EVP_EC_gen returns null when OpenSSL cannot make the key.
    Key key(EVP_EC_gen("P-256"));
    require(key != nullptr, "key generation failed");
    return key;
}

// Eight random bytes give a 64-bit serial, so two identities made in turn are unlikely to share
// one.
void setRandomSerial(X509* certificate) {
    unsigned char bytes[8];
    require(RAND_bytes(bytes, sizeof bytes) == 1, "no random bytes");
    bytes[0] &= 0x7f; // a positive serial number
    // BN_bin2bn reads the bytes big-endian, and the BIGNUM is freed on return after being written
    // into the certificate's own serial field.
    std::unique_ptr<BIGNUM, decltype(&BN_free)> number(BN_bin2bn(bytes, sizeof bytes, nullptr),
                                                       BN_free);
    require(number && BN_to_ASN1_INTEGER(number.get(), X509_get_serialNumber(certificate)),
            "serial number");
}

// A certificate for `key` named `commonName`, signed by `issuerKey` as `issuer` (itself when
// null), carrying the given extensions.
Certificate makeCertificate(const char* commonName, EVP_PKEY* key, X509* issuer,
                            EVP_PKEY* issuerKey,
                            std::initializer_list<std::pair<int, const char*>> extensions) {
    Certificate certificate(X509_new());
    X509* cert = certificate.get();
    // Version value 2 means X.509 v3, which extensions need.
    require(cert && X509_set_version(cert, 2) == 1, "certificate");
    setRandomSerial(cert);
    // Validity starts an hour before now, so a client whose clock runs a little behind still
    // accepts the certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), validSeconds);
    require(X509_set_pubkey(cert, key) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert);
    // A length of -1 makes OpenSSL take the text up to its terminating null.
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Caskwell sample market"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // With no issuer the certificate names itself as issuer, which makes it self-signed.
    require(X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name) == 1,
            "issuer");
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context gives the issuer certificate, so "keyid:always" can copy the authority's subject
    // key identifier; a self-signed certificate is its own issuer.
    X509V3_set_ctx(&context, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        require(extension != nullptr, "extension");
        // X509_add_ext stores a copy, so the extension made here is freed at once.
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last, since any change made after it would no longer match the signature.
    require(X509_sign(cert, issuerKey, EVP_sha256()) > 0, "signature");
    return certificate;
}

} // namespace

TlsIdentity createTlsIdentity() {
    TlsIdentity identity;
    // The authority is made first because the server certificate is signed with its key and names
    // it as issuer.
    identity.authorityKey = newKey();
    identity.authority = makeCertificate("Caskwell sample market CA", identity.authorityKey.get(),
                                         nullptr, identity.authorityKey.get(),
                                         {{NID_basic_constraints, "critical,CA:TRUE"},
                                          {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                          {NID_subject_key_identifier, "hash"}});
    identity.serverKey = newKey();
    identity.server = makeCertificate("localhost", identity.serverKey.get(),
                                      identity.authority.get(), identity.authorityKey.get(),
                                      {{NID_basic_constraints, "critical,CA:FALSE"},
                                       {NID_key_usage, "critical,digitalSignature,keyEncipherment"},
                                       {NID_ext_key_usage, "serverAuth"},
                                       {NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
                                       {NID_subject_key_identifier, "hash"},
                                       {NID_authority_key_identifier, "keyid:always"}});
    return identity;
}

std::string certificatePem(X509* certificate) {
    std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
    require(memory && PEM_write_bio_X509(memory.get(), certificate) == 1, "PEM");
    char* data = nullptr;
    // The data points into the BIO's buffer and is copied into the string before the BIO is freed
    // on return.
    const long size = BIO_get_mem_data(memory.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

TlsContext serverContext(const TlsIdentity& identity) {
    TlsContext context(SSL_CTX_new(TLS_server_method()));
    require(context != nullptr, "context");
    // Handshakes below TLS 1.2 are refused.
    SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
    // SSL_CTX_check_private_key confirms that the key matches the certificate's public key.
    require(SSL_CTX_use_certificate(context.get(), identity.server.get()) == 1 &&
                SSL_CTX_use_PrivateKey(context.get(), identity.serverKey.get()) == 1 &&
                SSL_CTX_check_private_key(context.get()) == 1,
            "server certificate");
    return context;
}

} // namespace caskwell::market
