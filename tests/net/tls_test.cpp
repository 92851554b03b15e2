// Certificate checks stay on: a server the client has no reason to trust is refused.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/net/certificate_store.h"
#include "engine/net/http_client.h"

namespace engine::net {
namespace {

namespace fs = std::filesystem;

// Starts an HTTPS server on the loopback address with a freshly made certificate and calls it
// through HttpClient under different trust settings: the request must succeed only if the
// certificate is trusted and the host matches it. The fixture writes the PEM files, loads them
// into the server, binds a port and then serves on a second thread, while Fetch builds its URL
// from that port. WriteCertificateFolder offers the same certificate as a hashed folder. The last
// test needs no server and checks how FirstFolder chooses among paths on disk.
void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A fresh self-signed certificate for the address 127.0.0.1 only, written as PEM files.
void WriteSelfSignedCertificate(const fs::path& certFile, const fs::path& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows the
    // extensions added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Validity begins a minute in the past, so a certificate used in the same second it was made
    // is already valid; it ends an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    // This pointer belongs to the certificate: adding an entry changes the certificate itself, and
    // the name must not be freed separately.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("test"), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    // The only alternative name is the IP address. A request to "localhost" reaches the same
    // server but must fail the name check.
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    // The signature covers everything set above, so it has to come last; a field changed
    // afterwards would no longer match it.
    X509_sign(cert, key, EVP_sha256());
    FILE* out = std::fopen(certFile.c_str(), "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
    out = std::fopen(keyFile.c_str(), "w");
    // No cipher and no passphrase are given, so the key is written unencrypted and the server can
    // load it without asking.
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(key);
}

// A folder of trusted certificates as OpenSSL reads one: each under its subject's hash.
void WriteCertificateFolder(const fs::path& certFile, const fs::path& folder) {
    fs::create_directories(folder);
    FILE* in = std::fopen(certFile.c_str(), "r");
    X509* cert = PEM_read_X509(in, nullptr, nullptr, nullptr);
    std::fclose(in);
    char name[16];
    // OpenSSL looks a certificate up by file name: eight hex digits of the subject hash, a dot and
    // a counter, 0 for the first with that hash. That makes 10 characters and the terminator,
    // which fits in 16.
    std::snprintf(name, sizeof name, "%08lx.0", X509_subject_name_hash(cert));
    FILE* out = std::fopen((folder / name).c_str(), "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
    X509_free(cert);
}

class TlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("net-tls-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        WriteSelfSignedCertificate(dir / "cert.pem", dir / "key.pem");
        server = std::make_unique<httplib::SSLServer>((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
        // A failed assertion leaves SetUp before the thread starts. TearDown still runs then,
        // which is why it checks both the server and the thread.
        ASSERT_TRUE(server->is_valid());
        server->Get("/secret", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secure", "text/plain");
        });
        // Binding happens here and not on the thread, so the port is known before any test body
        // calls Fetch.
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
    }
    void TearDown() override {
        if (server) server->stop();
        // stop() makes listen_after_bind return, so the join can finish; destroying a thread that
        // is still joinable would end the program.
        if (thread.joinable()) thread.join();
        fs::remove_all(dir);
    }

    HttpResponse Fetch(HttpClientOptions options, const std::string& host) {
        HttpClient client(std::move(options));
        std::optional<HttpResponse> answer;
        client.Send({.url = "https://" + host + ":" + std::to_string(port) + "/secret"},
                    [&](const HttpResponse& r) { answer = r; });
        while (!answer && client.WaitForCompletions(std::chrono::seconds(10))) client.Poll();
        // The text "no answer" is neither empty nor contains "certificate", so a timeout fails the
        // accepting and the refusing cases alike.
        return answer.value_or(HttpResponse{.error = "no answer"});
    }

    fs::path dir;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
};

TEST_F(TlsTest, OnlyATrustedCertificateForTheRightNameIsAccepted) {
    const std::string trusted = (dir / "cert.pem").string();
    WriteCertificateFolder(dir / "cert.pem", dir / "store");
    fs::create_directories(dir / "empty store");
    const std::string store = (dir / "store").string(), emptyStore = (dir / "empty store").string();
    struct Case {
        const char* name;
        HttpClientOptions options;
        std::string host;
        std::string errorPart;  // empty: must succeed
    };
    const Case cases[] = {
        {"unknown issuer", {}, "127.0.0.1", "self-signed certificate"},
        {"trusted", {.caBundlePath = trusted}, "127.0.0.1", ""},
        {"trusted but another name", {.caBundlePath = trusted}, "localhost", "certificate"},
        {"in a trusted folder", {.caFolderPath = store}, "127.0.0.1", ""},
        {"not in the folder", {.caFolderPath = emptyStore}, "127.0.0.1", "certificate"},
    };
    for (const Case& c : cases) {
        const HttpResponse r = Fetch(c.options, c.host);
        if (c.errorPart.empty()) {
            EXPECT_EQ(r.error, "") << c.name;
            EXPECT_EQ(r.body, "secure") << c.name;
        } else {
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.name << ": " << r.error;
            EXPECT_EQ(r.body, "") << c.name;
        }
    }
}

TEST(CertificateStore, TheFirstFolderThatExistsIsTheStore) {
    const fs::path dir = fs::temp_directory_path() / ("net-store-test-" + std::to_string(::getpid()));
    fs::create_directories(dir / "updatable");
    fs::create_directories(dir / "system");
    // An existing path that is not a folder: FirstFolder must pass over it just as it does over a
    // missing one.
    std::fclose(std::fopen((dir / "a file").c_str(), "w"));
    const std::string missing = (dir / "missing").string(), file = (dir / "a file").string(),
                      updatable = (dir / "updatable").string(), system = (dir / "system").string();
    struct Case {
        // The views point into the strings declared above, which must outlive the table.
        std::vector<std::string_view> folders;
        std::string expected;
    };
    const Case cases[] = {
        {{updatable, system}, updatable},
        {{missing, system}, system},
        {{file, system}, system},
        {{missing, file}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstFolder(c.folders), c.expected) << c.expected;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine::net
