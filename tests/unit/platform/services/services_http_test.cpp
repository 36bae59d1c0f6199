// The news client against a real server on 127.0.0.1: good answers arrive on the event queue,
// and everything outside the safe form is refused.
#include <gtest/gtest.h>

#include "tests/support/http_test_server.h"
#include "platform/engine/time/event_queue.h"
#include "platform/event_sink.h"
#include "platform/backends/curl/curl_http.h"

namespace {

using Answers = std::map<std::string, std::string>;

struct Answer {
  bool called = false, error = false;
  std::string body;
};

Answer fetch(lm::CurlHttp& http, lm::EventQueue& queue, const std::string& url) {
  Answer a;
  http.get(url, [&a](bool error, std::string body) {
    a.called = true;
    a.error = error;
    a.body = std::move(body);
  });
  http.waitIdle();
  queue.runPending();
  return a;
}

TEST(CurlHttp, GoodAndRefusedAnswers) {
  const std::string bulletin = "n1\nHello there\nhttps://example.org/\nVisit\nSHOWBUTTON\n";
  lm::test::HttpTestServer server(Answers{
      {"/good", lm::test::HttpTestServer::ok(bulletin)},
      {"/big", lm::test::HttpTestServer::ok(std::string(100 * 1024, 'x'))},
      {"/at-cap", lm::test::HttpTestServer::ok(std::string(64 * 1024, 'y'))},
      {"/to-file", lm::test::HttpTestServer::redirect("file:///etc/passwd")},
      {"/hop1", lm::test::HttpTestServer::redirect("/good")},
      {"/r1", lm::test::HttpTestServer::redirect("/r2")},
      {"/r2", lm::test::HttpTestServer::redirect("/r3")},
      {"/r3", lm::test::HttpTestServer::redirect("/r4")},
      {"/r4", lm::test::HttpTestServer::redirect("/good")},
      {"/missing", "HTTP/1.0 404 Not Found\r\nContent-Length: 3\r\n\r\nno\n"},
  });
  lm::EventQueue queue;
  lm::NullEventSink sink;
  lm::CurlHttp http(queue, sink);

  struct Case {
    const char* path;
    bool error;
    std::size_t size;
  };
  const Case cases[] = {
      {"/good", false, bulletin.size()},
      {"/hop1", false, bulletin.size()},   // one redirect within http is followed
      {"/at-cap", false, 64 * 1024},       // exactly the cap is accepted
      {"/big", true, 0},                   // over the cap: refused while it arrives
      {"/to-file", true, 0},               // a redirect out of http(s) is refused
      {"/r1", true, 0},                    // four redirects: more than three
      {"/missing", true, 0},               // an error status is a failure
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Answer a = fetch(http, queue, server.base() + c.path);
    ASSERT_TRUE(a.called);
    EXPECT_EQ(a.error, c.error);
    EXPECT_EQ(a.body.size(), c.size);
  }
  EXPECT_TRUE(fetch(http, queue, "file:///etc/passwd").error);
  EXPECT_TRUE(fetch(http, queue, "ftp://127.0.0.1/x").error);
  EXPECT_TRUE(fetch(http, queue, "http://").error);  // no host
  EXPECT_TRUE(fetch(http, queue, server.base() + "/a b").error);  // nothing may ride along
}

TEST(CurlHttp, ServerThatNeverAnswersTimesOut) {
  lm::test::HttpTestServer server(Answers{{"/hang", ""}});
  lm::EventQueue queue;
  lm::NullEventSink sink;
  lm::HttpLimits limits;
  limits.timeoutMs = 300;
  lm::CurlHttp http(queue, sink, limits);
  Answer a = fetch(http, queue, server.base() + "/hang");
  EXPECT_TRUE(a.called);
  EXPECT_TRUE(a.error);
}

TEST(CurlHttp, AnswerArrivesOnlyThroughTheQueue) {
  lm::test::HttpTestServer server(Answers{{"/good", lm::test::HttpTestServer::ok("a\nb\nc\nd")}});
  lm::EventQueue queue;
  lm::NullEventSink sink;
  lm::CurlHttp http(queue, sink);
  bool called = false;
  http.get(server.base() + "/good", [&](bool, std::string) { called = true; });
  http.waitIdle();
  EXPECT_FALSE(called);  // nothing runs on the worker thread
  queue.runPending();
  EXPECT_TRUE(called);
}

}  // namespace
