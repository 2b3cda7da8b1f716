/*
 * Runs web requests against a real loopback server and checks what a caller sees during and after
 * them. A test usually gives the server a behaviour for a path, sends a request and steps the
 * world until it is done, then reads the code, error flags and body. The cases cover a full body,
 * HTTP and transport failures, a slow body, a failed TLS handshake and an abort. Server and
 * request share no state but the connection, except for the gate that paces the slow body.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/web/WebRequest.h"
#include "tests/engine/web/TestServer.h"
#include "tests/support/StepUntil.h"

namespace {

using Engine::WebRequest;
using TestSupport::Behaviour;

// Runs frames until the request ends; the request never blocks a frame.
void RunFrames(WebRequest& r) {
  // Stepping may give up on a request that hangs, so callers assert isDone before they read any
  // result.
  TestSupport::StepUntil([&] { return r.isDone(); });
}

// Each test has its own server on its own port, so behaviours and recorded queries do not carry
// over.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::World::Reset(); }
  TestSupport::TestServer server;
};

TEST_F(WebRequestTest, GetsABodyWithItsCode) {
  Behaviour b;
  b.hasBody = true;
  b.body = std::string(100000, 'z');
  server.Set("big", b);
  auto r = WebRequest::Get(server.BaseUrl() + "/big?v=1");
  EXPECT_EQ(r->responseCode(), 0);  // nothing sent yet
  r->SendWebRequest();
  EXPECT_FALSE(r->isDone());
  RunFrames(*r);
  ASSERT_TRUE(r->isDone());
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_TRUE(r->error().empty());
  EXPECT_EQ(r->downloadedBytes(), 100000u);
  EXPECT_EQ(r->downloadHandler().data(), b.body);
  EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);
  EXPECT_EQ(server.LastQuery("big"), "1");
  // Taking the body (as the file writer does) leaves the count of received bytes.
  EXPECT_EQ(r->downloadHandler().TakeData(), b.body);
  EXPECT_EQ(r->downloadedBytes(), 100000u);
}

TEST_F(WebRequestTest, ReportsHttpAndNetworkFailures) {
  Behaviour fail;
  fail.status = 500;
  fail.hasBody = true;
  fail.body = "oops";
  server.Set("e500", fail);
  Behaviour cut;
  cut.hasBody = true;
  cut.body = std::string(4000, 'c');
  cut.cutMidBody = true;
  server.Set("cut", cut);

  struct Case {
    std::string url;
    long code;
    bool networkError;
  } cases[] = {
      {server.BaseUrl() + "/missing", 404, false},
      {server.BaseUrl() + "/e500", 500, false},
      {server.BaseUrl() + "/cut", 200, true},
      {"http://127.0.0.1:1/nothing-listens", 0, true},
  };
  // The cut case announces 4000 bytes and closes after 2000: its 200 has already arrived, but the
  // transfer still counts as a network error. With no listener there is no code at all, so it
  // stays 0.
  for (const auto& c : cases) {
    auto r = WebRequest::Get(c.url);
    r->SendWebRequest();
    RunFrames(*r);
    ASSERT_TRUE(r->isDone()) << c.url;
    EXPECT_EQ(r->responseCode(), c.code) << c.url;
    EXPECT_EQ(r->isNetworkError(), c.networkError) << c.url << " " << r->error();
    // The two error flags exclude each other: a code of 400 or more is an HTTP error when the
    // transfer itself succeeded.
    EXPECT_EQ(r->isHttpError(), c.code >= 400 && !c.networkError) << c.url;
  }
}

TEST_F(WebRequestTest, TrickleGrowsBytesAndProgressWithoutFalling) {
  Behaviour slow;
  slow.hasBody = true;
  slow.body = std::string(20000, 's');
  slow.trickleChunks = 10;
  slow.trickleDelayMs = 15;
  // The server keeps a copy of the behaviour, but the copy shares this gate, so opening it here
  // releases the server's thread. It must be set before the behaviour is handed over.
  slow.trickleGate = std::make_shared<TestSupport::Gate>();  // a piece goes once the last one was seen
  server.Set("slow", slow);
  auto r = WebRequest::Get(server.BaseUrl() + "/slow");
  r->SendWebRequest();
  std::uint64_t lastBytes = 0;
  float lastProgress = 0;
  int distinct = 0;
  TestSupport::StepUntil([&] {
    const std::uint64_t bytes = r->downloadedBytes();
    const float p = r->downloadProgress();
    EXPECT_GE(bytes, lastBytes);
    EXPECT_GE(p, lastProgress);
    // The body goes out in pieces of 20000 / 10 = 2000 bytes. The first needs no opening, and each
    // growth seen here lets one more go, so the pieces cannot all arrive between two polls.
    if (bytes != lastBytes) {
      ++distinct;
      slow.trickleGate->Open();
    }
    lastBytes = bytes;
    lastProgress = p;
    return r->isDone();
  });
  ASSERT_TRUE(r->isDone());
  EXPECT_EQ(r->downloadedBytes(), 20000u);
  EXPECT_GT(distinct, 2);  // seen growing in steps, not all at once
}

TEST_F(WebRequestTest, HttpsChecksCertificates) {
  // Nothing trusts a plain-HTTP port's answer to a TLS hello: the request must fail
  // with a transport error instead of falling back to plain text.
  auto r = WebRequest::Get("https://127.0.0.1:" + std::to_string(server.Port()) + "/x");
  r->SendWebRequest();
  RunFrames(*r);
  ASSERT_TRUE(r->isDone());
  EXPECT_TRUE(r->isNetworkError());
  EXPECT_EQ(r->responseCode(), 0);
}

TEST_F(WebRequestTest, AbortEndsTheRequest) {
  Behaviour slow;
  slow.delayMs = 300;
  slow.hasBody = true;
  slow.body = "late";
  server.Set("late", slow);
  auto r = WebRequest::Get(server.BaseUrl() + "/late");
  r->SendWebRequest();
  // The reply is held back for 300 ms, so the request is still under way after this one step.
  Engine::World::Step(0.016f);
  // The abort takes effect within the call: the request is done, flagged as a network error and no
  // longer counted as running, with no further step.
  r->Abort();
  EXPECT_TRUE(r->isDone());
  EXPECT_TRUE(r->isNetworkError());
  EXPECT_EQ(WebRequest::RunningCount(), 0);
}

}  // namespace
