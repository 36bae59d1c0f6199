// DwData: the key-value store over the JSON file (windows) or the library's "userSettings" store.
#include "game/services/dwdata.h"

#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

namespace lm {

namespace {

constexpr const char* fileName = "userSettings.json";
constexpr const char* storeName = "userSettings";

// The file back-end hands the strings "true" and "false" back as booleans.
Value asRead(const Value& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) {
    if (*s == "true") return true;
    if (*s == "false") return false;
  }
  return v;
}

nlohmann::json encode(const Value& v) {
  if (const double* d = std::get_if<double>(&v)) {
    // Whole numbers are written as integers so the file reads as the player's numbers.
    if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9.0e15) return static_cast<std::int64_t>(*d);
    if (!std::isfinite(*d)) return nullptr;  // not representable in JSON; dropped on the next load
    return *d;
  }
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  return std::get<std::string>(v);
}

}  // namespace

DwData::DwData(const std::string& store, StoreLibrary& library, Documents& documents)
    : file_(store == "windows" || forceFile), documents_(documents) {
  if (!file_) {
    library_ = library.open(storeName);
    return;
  }
  std::optional<std::string> text = documents_.read(fileName);
  if (!text && !documents_.exists(fileName)) return;  // first run
  if (text && *text == "null") return;                // a store that was emptied
  // A file that is there but cannot be read parses as nothing, like a damaged one.
  nlohmann::json j = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    // Never overwrite what we could not read (a damaged file, or one we may not read): set it
    // aside and start afresh beside it.
    std::string aside = documents_.keepAside(fileName);
    std::cerr << "dwdata: " << fileName << (text ? " is damaged" : " cannot be read") << "; starting afresh"
              << (aside.empty() ? std::string(" (could not set it aside)") : ", kept as " + aside) << "\n";
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const nlohmann::json& v = it.value();
    if (v.is_boolean()) map_[it.key()] = v.get<bool>();
    else if (v.is_number()) map_[it.key()] = v.get<double>();
    else if (v.is_string()) map_[it.key()] = v.get<std::string>();
    // null, arrays and objects are no values of this store
  }
}

void DwData::setIfNew(const std::string& key, const Value& value) {
  if (!file_) {
    if (library_) library_->setIfNew(key, value);
    return;
  }
  map_.emplace(key, value);
}

std::optional<Value> DwData::get(const std::string& key) const {
  if (!file_) return library_ ? library_->get(key) : std::nullopt;
  auto it = map_.find(key);
  if (it == map_.end()) return std::nullopt;
  return asRead(it->second);
}

void DwData::set(const std::string& key, const Value& value) {
  if (!file_) {
    if (library_) library_->set(key, value);
    return;
  }
  map_[key] = value;
}

void DwData::increment(const std::string& key, double amount) {
  if (!file_) {
    if (library_) library_->increment(key, amount);
    return;
  }
  double before = 0;
  if (auto it = map_.find(key); it != map_.end())
    if (const double* d = std::get_if<double>(&it->second)) before = *d;
  map_[key] = before + amount;
}

void DwData::save() {
  if (!file_) {
    if (library_) library_->save();
    return;
  }
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : map_) j[key] = encode(value);
  // A string that is not UTF-8 (a bulletin id from the news host becomes the news tag) is written
  // with its bad bytes replaced, rather than making the JSON writer throw and the save fail.
  const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!documents_.writeAtomic(fileName, text)) {
    // The old file and the map stay as they were; the next save writes everything again.
    if (!saveFailed_) std::cerr << "dwdata: cannot write " << fileName << "; will retry on the next save\n";
    saveFailed_ = true;
    return;
  }
  saveFailed_ = false;
}

std::vector<std::pair<std::string, Value>> DwData::all() const {
  if (!file_) return library_ ? library_->all() : std::vector<std::pair<std::string, Value>>{};
  std::vector<std::pair<std::string, Value>> out;
  out.reserve(map_.size());
  for (const auto& [key, value] : map_) out.emplace_back(key, asRead(value));
  return out;
}

}  // namespace lm
