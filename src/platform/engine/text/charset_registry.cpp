// The charset registry: glyph descriptors read once from the font folder and shared by name.
#include <algorithm>
#include <filesystem>

#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/log.h"
#include "platform/services/outside_files.h"

namespace lm {

// Binds names to parsed fonts and atlas paths. Fonts are cached by descriptor, so several names
// can share one font while each keeps its own scale. Registering does not look at the atlas
// images; missingAtlas does that separately.
bool Charsets::registerCharset(const std::string& name, const std::string& descriptor, std::string* why) {
  auto refuse = [&](const std::string& reason) {
    Log::warn("charset ", name, ": ", reason);
    if (why) *why = reason;
    return false;
  };
  auto known = fonts_.find(descriptor);
  std::shared_ptr<const BmFont> font;
  if (known != fonts_.end()) {
    font = known->second;
  } else {
    std::string path = dataRoot + "/" + fontDir + "/" + descriptor + ".fnt";
    const FileRead text = readRegularFile(path, maxFontDescriptorBytes);
    if (!text.bytes) return refuse("cannot read " + path + ": " + text.why);
    std::string error;
    auto parsed = parseBmFont(*text.bytes, &error);
    if (!parsed) return refuse(path + ": " + error);
    if (parsed->file.empty()) return refuse(path + " names no atlas image");
    font = std::make_shared<const BmFont>(std::move(*parsed));
    // Reached only after every check, so a refused descriptor is not cached and the next attempt
    // reads the file again.
    fonts_.emplace(descriptor, font);
  }
  // The entry is rewritten in place, so pointers to it, such as those TextObject holds, stay
  // valid.
  Charset& cs = charsets_[name];  // registering a name again starts it afresh at scale 1
  cs.name = name;
  cs.font = font;
  cs.atlasPath = fontDir + "/" + font->file;
  cs.atlasPaths.clear();
  // A page without a name still gets an entry, so that the index stays the page id.
  for (const std::string& page : font->pageFiles) cs.atlasPaths.push_back(page.empty() ? cs.atlasPath : fontDir + "/" + page);
  cs.scale = 1;
  if (std::find(order_.begin(), order_.end(), name) == order_.end()) order_.push_back(name);
  return true;
}

void Charsets::scaleCharset(const std::string& name, double factor) {
  auto it = charsets_.find(name);
  if (it == charsets_.end()) {
    Log::warn("charset ", name, ": cannot scale an unknown charset");
    return;
  }
  // Factors build up: 0.5 twice gives 0.25. Texts already laid out keep their boxes until their
  // next layout.
  it->second.scale *= factor;
}

std::optional<std::string> Charsets::missingAtlas(const std::string& name) const {
  const Charset* cs = find(name);
  if (!cs) return "no charset " + name;
  std::vector<std::string> pages = cs->atlasPaths;
  if (pages.empty()) pages.push_back(cs->atlasPath);
  for (const std::string& page : pages) {
    // With an error code exists does not throw, and a failed lookup counts as not there.
    std::error_code ec;
    const std::string path = dataRoot + "/" + page;
    if (!std::filesystem::exists(path, ec)) return "its atlas " + page + " is not there";
    // Something that stands there but is no image to decode (a FIFO, a device, a forged header)
    // is as good as none.
    if (std::optional<std::string> refused = refuseImage(path)) return "its atlas " + page + " cannot be used: " + *refused;
  }
  return std::nullopt;
}

const Charset* Charsets::find(const std::string& name) const {
  auto it = charsets_.find(name);
  return it == charsets_.end() ? nullptr : &it->second;
}

std::vector<std::string> Charsets::names() const { return order_; }

}  // namespace lm
