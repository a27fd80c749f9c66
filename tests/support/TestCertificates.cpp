/*
 * Creates a throwaway certificate authority and a localhost server certificate with OpenSSL and
 * writes them as PEM files. Make builds the authority first, because the server certificate takes
 * both its issuer name and its signature from it. Require turns a failed step into an exception,
 * and the smart pointers then free whatever was made before it. The authority's key is not written
 * out, so nothing more can be signed by it once Make returns.
 */
#include "support/TestCertificates.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace TestSupport {

namespace {

// The free function is a template argument, so the deleter holds no state. unique_ptr does not
// call it for a null pointer.
template<class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* pointer) const { Free(pointer); }
};
using KeyPointer = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertificatePointer = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPointer = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

// Both are offsets in seconds from the moment of creation, as X509_gmtime_adj takes them: -3600 is
// an hour back and 2 * 24 * 3600 = 172800 is two days ahead.
constexpr long VALID_FROM_SECONDS = -3600;
constexpr long VALID_FOR_SECONDS = 2 * 24 * 3600;

void Require(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string("test certificates: ") + what);
    }
}

KeyPointer MakeKey()
{
    KeyPointer key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "key generation");
    return key;
}

// `value` uses the syntax of OpenSSL's configuration files. The context supplies what it derives:
// "hash" digests the subject's public key, so that key must be set before this call.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Require(extension != nullptr, "extension");
    // X509_add_ext stores a copy, so the extension is freed here, before Require can throw;
    // otherwise a failed add would leak it.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    Require(added, "adding an extension");
}

// `issuer` null: self-signed.
CertificatePointer MakeCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer,
                                   EVP_PKEY* issuerKey)
{
    CertificatePointer certificate(X509_new());
    Require(certificate != nullptr, "certificate");
    X509* cert = certificate.get();
    // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    Require(X509_set_version(cert, 2) == 1, "version");
    Require(ASN1_INTEGER_set(X509_get_serialNumber(cert), serial) == 1, "serial");
    Require(X509_gmtime_adj(X509_getm_notBefore(cert), VALID_FROM_SECONDS) != nullptr, "validity");
    Require(X509_gmtime_adj(X509_getm_notAfter(cert), VALID_FOR_SECONDS) != nullptr, "validity");
    Require(X509_set_pubkey(cert, key) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert);
    Require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                                       -1, 0) == 1,
            "subject");
    // A self-signed certificate is its own issuer, so its subject must be filled in before the
    // issuer name is copied from it.
    X509* signer = issuer != nullptr ? issuer : cert;
    Require(X509_set_issuer_name(cert, X509_get_subject_name(signer)) == 1, "issuer");
    AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    if (issuer == nullptr) {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert, signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        AddExtension(cert, signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        // This copies the signer's subject key identifier, and "always" makes it an error if there
        // is none; that is why the authority gets its own above.
        AddExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers all the fields set before it. X509_sign
    // returns the signature's size, hence the test for more than 0.
    Require(X509_sign(cert, issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return certificate;
}

BioPointer OpenForWriting(const std::filesystem::path& path)
{
    BioPointer file(BIO_new_file(path.c_str(), "w"));
    Require(file != nullptr, "opening an output file");
    return file;
}

void WriteCertificate(const std::filesystem::path& path, X509* certificate)
{
    BioPointer file = OpenForWriting(path);
    Require(PEM_write_bio_X509(file.get(), certificate) == 1, "writing a certificate");
}

void WriteKey(const std::filesystem::path& path, EVP_PKEY* key)
{
    BioPointer file = OpenForWriting(path);
    Require(PEM_write_bio_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "writing a key");
}

}

TestCertificates TestCertificates::Make(const std::filesystem::path& directory)
{
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    Require(!error, "creating the directory");

    KeyPointer caKey = MakeKey();
    CertificatePointer ca = MakeCertificate(caKey.get(), "Gorsedale Test CA", 1, nullptr, nullptr);
    KeyPointer serverKey = MakeKey();
    // The serial differs from the authority's 1, since both certificates carry the same issuer
    // name and a serial must be unique per issuer.
    CertificatePointer server = MakeCertificate(serverKey.get(), "localhost", 2, ca.get(), caKey.get());

    TestCertificates files{directory / "ca.pem", directory / "server.pem", directory / "server-key.pem"};
    WriteCertificate(files.caCertificate, ca.get());
    WriteCertificate(files.serverCertificate, server.get());
    WriteKey(files.serverKey, serverKey.get());
    return files;
}

}
