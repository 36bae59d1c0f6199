// The services a window run loads on first use: what the game sees of them must not depend on
// whether (or when) the module behind them has been loaded. Handles count the sound files that
// exist, in order; every sound and volume change is reported once; network requests made before
// the client is there are all answered, in the order they were made, and reported from the event
// thread, where every other event comes from.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/lazy_audio.h"
#include "app/lazy_http.h"
#include "platform/engine/time/event_queue.h"
#include "platform/engine/time/timers.h"
#include "tests/support/engine_rig.h"
#include "tests/support/files.h"
#include "tests/support/kept_events.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::writeWav;

TEST(LazyAudio, HandlesAndEventsAreTheMixersBeforeAndAfterItLoads) {
  test::TempDir dir("lazy-audio");
  const fs::path root = dir.path;
  for (const char* name : {"click", "right"}) writeWav(root / "sounds" / (std::string(name) + ".wav"), 441);
  {
    KeptEvents sink;
    test::FakeClock clock;
    Timers timers;
    LazyAudio audio(sink, clock, timers, root.string(), 44100);
    auto click = audio.load("sounds/click.wav");
    EXPECT_EQ(audio.load("sounds/missing.wav"), 0);
    auto right = audio.load("sounds/right.wav");
    EXPECT_EQ(click, 1);
    EXPECT_EQ(right, 2);
    audio.setVolume(0.5);
    audio.play(right);  // the first sound: the mixer (or silence without it) takes over here
    audio.play(0);      // never a sound
    audio.setVolume(2);
    auto later = audio.load("sounds/click.wav");
    EXPECT_EQ(later, 3) << "handles go on counting after the hand-over";
    audio.play(later);
    std::vector<std::string> seen;
    for (const auto& e : sink.events) seen.push_back(e.dump());
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"event":"volume","value":0.5})", R"({"event":"sound","name":"right"})",
                                              R"({"event":"volume","value":1.0})", R"({"event":"sound","name":"click"})"}));
  }
}

TEST(LazyHttp, RequestsMadeBeforeTheClientIsThereAreAllAnsweredInOrder) {
  EventQueue queue;
  KeptEvents sink;
  HttpLimits limits;
  limits.timeoutMs = 2000;
  LazyHttp http(queue, sink, limits);
  std::vector<int> answered;
  // Nothing listens on port 9 of this machine: with or without the module, each is an error.
  for (int i = 0; i < 3; ++i)
    http.get("http://127.0.0.1:9/" + std::to_string(i), [&answered, i](bool error, std::string) {
      EXPECT_TRUE(error);
      answered.push_back(i);
    });
  http.waitIdle();
  queue.runPending();
  EXPECT_EQ(answered, (std::vector<int>{0, 1, 2}));

  // A client that comes only once the game has gone on (the loader held until then) reports the
  // requests that waited for it after what the game did meanwhile, and on the game's own thread.
  struct Reporting final : HttpClient {
    EventQueue& queue;
    EventSink& sink;
    std::vector<std::thread::id>& threads;
    Reporting(EventQueue& q, EventSink& s, std::vector<std::thread::id>& t) : queue(q), sink(s), threads(t) {}
    void get(const std::string& url, std::function<void(bool, std::string)> done) override {
      threads.push_back(std::this_thread::get_id());
      sink.emit({"http", {{"url", url}}});
      queue.post([done = std::move(done)] { done(false, "ok"); });
    }
  };
  EventQueue gameQueue;
  KeptEvents events;
  std::vector<std::thread::id> threads;
  std::promise<void> goOn;
  std::shared_future<void> released = goOn.get_future().share();
  LazyHttp late(gameQueue, events, limits, LazyHttp::HandOver::NextTurn,
                [&threads, released](EventQueue& q, EventSink& s, const HttpLimits&) {
                  released.wait();
                  return std::unique_ptr<HttpClient>(std::make_unique<Reporting>(q, s, threads));
                });
  std::vector<int> answers;
  for (int i = 0; i < 3; ++i)
    late.get("https://news.example/" + std::to_string(i), [&answers, i](bool, std::string) { answers.push_back(i); });
  events.emit({"scene", {{"name", "mainmenu"}}});
  goOn.set_value();
  late.waitIdle();
  late.get("https://news.example/3", [&answers](bool, std::string) { answers.push_back(3); });
  gameQueue.runPending();
  std::vector<std::string> seen;
  for (const auto& e : events.events) seen.push_back(e.dump());
  EXPECT_EQ(seen, (std::vector<std::string>{R"({"event":"scene","name":"mainmenu"})",
                                            R"({"event":"http","url":"https://news.example/0"})",
                                            R"({"event":"http","url":"https://news.example/1"})",
                                            R"({"event":"http","url":"https://news.example/2"})",
                                            R"({"event":"http","url":"https://news.example/3"})"}));
  EXPECT_EQ(threads, std::vector<std::thread::id>(4, std::this_thread::get_id()));
  EXPECT_EQ(answers, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace lm
