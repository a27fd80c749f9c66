#pragma once

#include <filesystem>

namespace TestSupport {

// A certificate authority and a server certificate signed by it for "localhost" and 127.0.0.1, as
// PEM files (valid from an hour ago for two days). A client that trusts only the system's
// authorities refuses the server; one given `caCertificate` accepts it.
struct TestCertificates {
    std::filesystem::path caCertificate;
    std::filesystem::path serverCertificate;
    std::filesystem::path serverKey;

    // Writes "ca.pem", "server.pem" and "server-key.pem" into `directory` (created when missing).
    // Throws std::runtime_error when OpenSSL or the file system fails.
    static TestCertificates Make(const std::filesystem::path& directory);
};

}
