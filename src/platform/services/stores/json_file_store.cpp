// JsonFileStore: the map decoded from and encoded to one JSON object.
#include "platform/services/stores/json_file_store.h"
#include "platform/engine/log.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace lm {

namespace {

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

std::unique_ptr<JsonFileStore> JsonFileStore::open(Documents& documents, std::string fileName) {
  std::map<std::string, Value> map;
  auto opened = [&] { return std::unique_ptr<JsonFileStore>(new JsonFileStore(documents, fileName, std::move(map))); };
  std::optional<std::string> text = documents.read(fileName);
  if (!text && !documents.exists(fileName)) return opened();  // first run
  if (text && *text == "null") return opened();               // a store that was emptied
  // A file that is there but cannot be read parses as nothing, like a damaged one.
  nlohmann::json j = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    // Never write over what we could not read: it goes aside first, and play starts afresh.
    auto store = opened();
    store->standsInTheWay_ = true;
    store->health_.playsAfresh = true;
    store->health_.why = text ? "it is damaged" : "it cannot be read";
    store->setAsideWhatStands();
    return store;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const nlohmann::json& v = it.value();
    if (v.is_boolean()) map[it.key()] = v.get<bool>();
    else if (v.is_number()) map[it.key()] = v.get<double>();
    else if (v.is_string()) map[it.key()] = v.get<std::string>();
    // null, arrays and objects are no values of this store
  }
  return opened();
}

std::optional<Value> JsonFileStore::get(const std::string& key) const {
  std::optional<Value> v = MemoryStore::get(key);
  if (v) return asRead(*v);
  return v;
}

std::vector<std::pair<std::string, Value>> JsonFileStore::all() const {
  std::vector<std::pair<std::string, Value>> out;
  out.reserve(map().size());
  for (const auto& [key, value] : map()) out.emplace_back(key, asRead(value));
  return out;
}

StoreHealth JsonFileStore::health() const {
  StoreHealth h = health_;
  const StoreHealth kept = documents_.keeping();
  if (h.saving && !kept.saving) {
    h.saving = false;
    h.why = kept.why;
    h.remedy = kept.remedy;
  }
  return h;
}

bool JsonFileStore::setAsideWhatStands() {
  if (!standsInTheWay_) return true;
  if (!documents_.exists(fileName_)) {  // gone meanwhile: nothing is left to write over
    standsInTheWay_ = false;
    return true;
  }
  const std::string aside = documents_.keepAside(fileName_);
  if (aside.empty()) {
    if (health_.saving)
      Log::warn("dwdata: ", fileName_, ": ", health_.why, ", and it cannot be set aside yet; nothing is saved until it can be");
    health_.saving = false;
    health_.why = "the saved game that could not be read cannot be set aside";
    return false;
  }
  standsInTheWay_ = false;
  health_.keptAs = documents_.path(aside);
  Log::warn("dwdata: ", fileName_, ": ", health_.why, "; starting afresh, kept as ", aside);
  return true;
}

bool JsonFileStore::save() {
  if (!setAsideWhatStands()) return false;
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : map()) j[key] = encode(value);
  // A string that is not UTF-8 (a bulletin id from the news host becomes the news tag) is written
  // with its bad bytes replaced, rather than making the JSON writer throw and the save fail.
  const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!documents_.writeAtomic(fileName_, text)) {
    // The old file and the map stay as they were; the next save writes everything again.
    if (health_.saving) Log::warn("dwdata: cannot write ", fileName_, "; will retry on the next save");
    health_.saving = false;
    health_.why = "the file cannot be written";
    return false;
  }
  health_.saving = true;
  health_.why.clear();
  return true;
}

}  // namespace lm
