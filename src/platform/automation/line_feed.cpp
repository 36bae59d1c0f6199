// The reader thread and the queue of lines it fills.
#include "platform/automation/line_feed.h"

#include <deque>
#include <mutex>
#include <thread>

#include "platform/services/outside_files.h"

namespace lm {

// Reads script lines on a detached thread into a queue that the owner polls. Queue, end flag and
// their mutex sit in a block held by shared pointers on both sides, so the reader can outlive the
// LineFeed.
struct LineFeed::Shared {
  std::mutex mutex;
  std::deque<ScriptLine> lines;
  bool eof = false;
};

LineFeed::LineFeed(std::shared_ptr<std::istream> in) : shared_(std::make_shared<Shared>()) {
  std::thread([shared = shared_, in = std::move(in)] {
    while (std::optional<ScriptLine> line = readScriptLine(*in, maxScriptLineBytes)) {
      // Locked only after the read returns, so next() is not held up by slow input.
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->lines.push_back(std::move(*line));
    }
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->eof = true;
  }).detach();
}

LineFeed::~LineFeed() = default;

std::optional<ScriptLine> LineFeed::next() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (shared_->lines.empty()) return std::nullopt;
  ScriptLine line = std::move(shared_->lines.front());
  shared_->lines.pop_front();
  return line;
}

bool LineFeed::ended() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  // Lines read before the end may still be queued.
  return shared_->eof && shared_->lines.empty();
}

}  // namespace lm
