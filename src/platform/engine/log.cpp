// The log's one writer: standard error, a line at a time, unless quiet.
#include "platform/engine/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace lm {

namespace {
std::atomic<bool> quiet{false};
std::mutex writing;
}  // namespace

void Log::setQuiet(bool q) { quiet = q; }

void Log::write(const std::string& line) {
  if (quiet) return;
  std::lock_guard<std::mutex> lock(writing);
  std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
  std::fflush(stderr);
}

}  // namespace lm
