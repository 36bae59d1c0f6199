// The charset registry: glyph descriptors read once from the font folder and shared by name.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/engine/bitmap_text.h"
#include "platform/engine/log.h"

namespace lm {

// Reads a font descriptor from disk once and lets any number of charset names share it: fonts_ is
// keyed by descriptor, charsets_ by name. A name has to be registered before scaleCharset() or
// find() can reach it. A descriptor that cannot be read or used returns false before anything is
// stored, so an earlier registration of the name stays as it was and a later call tries the file
// again.
bool Charsets::registerCharset(const std::string& name, const std::string& descriptor) {
  auto known = fonts_.find(descriptor);
  std::shared_ptr<const BmFont> font;
  if (known != fonts_.end()) {
    font = known->second;
  } else {
    std::string path = dataRoot + "/" + fontDir + "/" + descriptor + ".fnt";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      Log::warn("charset ", name, ": cannot read ", path);
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = parseBmFont(text.str(), &error);
    if (!parsed) {
      Log::warn("charset ", name, ": ", path, ": ", error);
      return false;
    }
    if (parsed->file.empty()) {
      Log::warn("charset ", name, ": ", path, " names no atlas image");
      return false;
    }
    font = std::make_shared<const BmFont>(std::move(*parsed));
    fonts_.emplace(descriptor, font);
  }
  Charset& cs = charsets_[name];  // registering a name again starts it afresh at scale 1
  cs.name = name;
  cs.font = font;
  cs.atlasPath = fontDir + "/" + font->file;
  cs.scale = 1;
  // A name registered again keeps its first place in names().
  if (std::find(order_.begin(), order_.end(), name) == order_.end()) order_.push_back(name);
  return true;
}

void Charsets::scaleCharset(const std::string& name, double factor) {
  auto it = charsets_.find(name);
  if (it == charsets_.end()) {
    Log::warn("charset ", name, ": cannot scale an unknown charset");
    return;
  }
  // Factors build up: 2 and then 0.5 bring the scale back to 1.
  it->second.scale *= factor;
}

const Charset* Charsets::find(const std::string& name) const {
  auto it = charsets_.find(name);
  return it == charsets_.end() ? nullptr : &it->second;
}

std::vector<std::string> Charsets::names() const { return order_; }

}  // namespace lm
