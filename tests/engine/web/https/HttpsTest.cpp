/*
 * Checks that an HTTPS request verifies the server's certificate. The test writes a fresh
 * self-signed certificate and key to a folder of its own, starts a TLS server with them on a free
 * loopback port and asks for the same page twice. The first request knows nothing of the
 * certificate and must fail without a body; the second names it as its CA file and must succeed.
 * The server is then stopped, its thread joined and the folder removed.
 */
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "engine/core/World.h"
#include "engine/web/WebRequest.h"
#include "tests/support/StepUntil.h"

namespace {

namespace fs = std::filesystem;

// A throw-away self-signed certificate for 127.0.0.1, written as PEM files.
void MakeCertificate(const fs::path& cert, const fs::path& key) {
  EVP_PKEY* pkey = EVP_RSA_gen(2048);
  X509* x = X509_new();
  // The version field counts from zero, so 2 means X.509 v3, which the extensions below require.
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
  // Valid from a minute ago until an hour ahead, so a small clock difference cannot make it not
  // yet valid.
  X509_gmtime_adj(X509_getm_notBefore(x), -60);
  X509_gmtime_adj(X509_getm_notAfter(x), 3600);
  X509_set_pubkey(x, pkey);
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // Issuer and subject are the same name, which makes the certificate its own issuer.
  X509_set_issuer_name(x, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
  // A client that connects by IP address looks for it among the subject alternative names, and
  // CA:TRUE lets the certificate serve as a trust anchor.
  for (const char* ext : {"subjectAltName", "basicConstraints"}) {
    X509_EXTENSION* e = X509V3_EXT_conf(
        nullptr, &ctx, ext, std::string(ext) == "subjectAltName" ? "IP:127.0.0.1" : "critical,CA:TRUE");
    X509_add_ext(x, e, -1);
    // Adding stores a copy, so the extension is still owned here and has to be freed.
    X509_EXTENSION_free(e);
  }
  // The signature covers everything set above, so signing comes last.
  X509_sign(x, pkey, EVP_sha256());
  FILE* f = std::fopen(cert.c_str(), "wb");
  PEM_write_X509(f, x);
  std::fclose(f);
  f = std::fopen(key.c_str(), "wb");
  // No cipher is given, so the key is written unencrypted and the server can load it without a
  // passphrase.
  PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  X509_free(x);
  EVP_PKEY_free(pkey);
}

TEST(Https, CertificatesAreChecked) {
  Engine::World::Reset();
  // Other builds of this test may run on the machine at the same time: the folder is
  // this process's own, so nobody else's certificate is read back.
  const fs::path dir = fs::path(::testing::TempDir()) / ("web_https_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  MakeCertificate(dir / "cert.pem", dir / "key.pem");
  httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
  ASSERT_TRUE(server.is_valid());
  server.set_keep_alive_max_count(1);
  server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secure", "text/plain");
  });
  // Binding before the thread starts makes the port known here, while the thread just listens.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread t([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/hello";

  auto run = [](Engine::WebRequest& r) {
    r.SendWebRequest();
    TestSupport::StepUntil([&] { return r.isDone(); });
  };
  // An unknown issuer is refused...
  auto untrusted = Engine::WebRequest::Get(url);
  run(*untrusted);
  ASSERT_TRUE(untrusted->isDone());
  EXPECT_TRUE(untrusted->isNetworkError());
  EXPECT_TRUE(untrusted->downloadHandler().data().empty());
  // ...and the same server is fine once its certificate is trusted.
  auto trusted = Engine::WebRequest::Get(url);
  // Set on this request alone, before it is sent.
  trusted->SetCaInfo((dir / "cert.pem").string());
  run(*trusted);
  ASSERT_TRUE(trusted->isDone());
  EXPECT_EQ(trusted->error(), "");
  EXPECT_EQ(trusted->responseCode(), 200);
  EXPECT_EQ(trusted->downloadHandler().data(), "secure");

  // Stopping makes the listen call return; without it the join would wait forever.
  server.stop();
  t.join();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
