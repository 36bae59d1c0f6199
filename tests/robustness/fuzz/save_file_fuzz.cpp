// Fuzz target: the save store reading userSettings.json as it finds it on disk. Whatever it reads
// must survive a save and a second load unchanged, and a file it cannot read is set aside, never
// overwritten.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/services/dwdata.h"
#include "fuzz_check.h"
#include "memory_documents.h"

namespace {

const std::string fileName = "userSettings.json";

bool isFiniteOrNotNumber(const lm::Value& v) {
  const double* d = std::get_if<double>(&v);
  return !d || std::isfinite(*d);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::ostringstream sink;  // the store's "damaged file" lines would drown the fuzzer's
  std::cerr.rdbuf(sink.rdbuf());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  lm::fuzz::MemoryDocuments docs;
  lm::fuzz::NoStoreLibrary library;
  docs.files[fileName] = text;

  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  const bool readable = text == "null" || (!parsed.is_discarded() && parsed.is_object());

  std::vector<std::pair<std::string, lm::Value>> first;
  {
    lm::DwData data(lm::storeTarget("windows"), library, docs);
    FUZZ_CHECK(data.usesFile());
    first = data.all();
    if (readable) {
      FUZZ_CHECK(docs.keptAside == 0);
      FUZZ_CHECK(docs.files.at(fileName) == text);
    } else {
      FUZZ_CHECK(first.empty());
      FUZZ_CHECK(docs.keptAside == 1 && docs.files.count(fileName) == 0);
      FUZZ_CHECK(docs.files.at(fileName + ".damaged-1") == text);
    }
    for (std::size_t i = 1; i < first.size(); ++i) FUZZ_CHECK(first[i - 1].first < first[i].first);
    for (const auto& [key, value] : first) {
      FUZZ_CHECK(data.get(key) == value);
      if (parsed.is_object()) FUZZ_CHECK(parsed.contains(key));
    }
    data.save();
  }

  const std::string saved = docs.files.at(fileName);
  const nlohmann::json reread = nlohmann::json::parse(saved, nullptr, false);
  FUZZ_CHECK(!reread.is_discarded() && reread.is_object());

  lm::DwData again(lm::storeTarget("windows"), library, docs);
  FUZZ_CHECK(docs.keptAside == (readable ? 0 : 1));
  std::vector<std::pair<std::string, lm::Value>> second = again.all();
  // Numbers JSON cannot hold (an overflowing 1e999) are the one thing a save may drop.
  std::erase_if(first, [](const auto& kv) { return !isFiniteOrNotNumber(kv.second); });
  FUZZ_CHECK(first == second);
  return 0;
}
