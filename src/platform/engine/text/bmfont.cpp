// Parser of the BMFont text form. Descriptors come from outside the program, so every number is
// checked and a descriptor that would make the text library read outside its atlas is refused.
#include "platform/engine/text/bmfont.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace lm {

namespace {

// Turns a text descriptor into a BmFont in two stages. Each line is cut into a tag and fields, and
// the tag picks the Parser method that converts and checks them. Rules that span lines, such as
// glyph boxes against the atlas size, wait until the whole text is read, so the common line may
// come after the glyph rows. The first failure leaves a reason and stops the parse, so a caller
// gets a whole font or none. Fields are views into the caller's text, copied only when stored in
// the font.
struct Field {
  std::string_view key, value;
};

// Counting '\r' as white space is what lets CRLF files through: it falls off the last value, and a
// closing quote just before it still ends its value.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits "tag key=value key="quoted value" ..." into its tag and fields. A quoted value ends at the
// quote that is followed by white space or the end of the line, so letter=""" is the double quote.
std::string_view splitLine(std::string_view line, std::vector<Field>& fields) {
  fields.clear();
  std::size_t i = 0, n = line.size();
  while (i < n && isSpace(line[i])) ++i;
  std::size_t tagStart = i;
  while (i < n && !isSpace(line[i])) ++i;
  std::string_view tag = line.substr(tagStart, i - tagStart);
  while (i < n) {
    while (i < n && isSpace(line[i])) ++i;
    if (i >= n) break;
    std::size_t keyStart = i;
    while (i < n && line[i] != '=' && !isSpace(line[i])) ++i;
    std::string_view key = line.substr(keyStart, i - keyStart);
    // With no '=' there is no value to read. i already stands past the word, so the loop moves on.
    if (i >= n || line[i] != '=') {  // a bare word: keep it so it is ignored like an unknown key
      fields.push_back({key, {}});
      continue;
    }
    ++i;  // '='
    std::string_view value;
    if (i < n && line[i] == '"') {
      std::size_t start = i + 1, end = std::string_view::npos;
      // For letter=""" the search starts at the second quote, which is followed by another quote
      // and so is passed over; the third ends the value, leaving one quote character.
      for (std::size_t j = start; j < n; ++j) {
        if (line[j] == '"' && (j + 1 == n || isSpace(line[j + 1]))) {
          end = j;
          break;
        }
      }
      if (end == std::string_view::npos) end = n;  // unterminated: take the rest of the line
      value = line.substr(start, end - start);
      i = end < n ? end + 1 : n;
    } else {
      std::size_t start = i;
      while (i < n && !isSpace(line[i])) ++i;
      value = line.substr(start, i - start);
    }
    fields.push_back({key, value});
  }
  return tag;
}

// The whole string must be one decimal number: "12px" stops short of the end, and a value too
// large for int sets ec. Both are refused, and so is a leading '+', which from_chars does not
// take.
bool toInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// "a,b,c" into up to max numbers; false if any is not a number.
bool toInts(std::string_view s, int* out, std::size_t max, std::size_t& count) {
  count = 0;
  while (true) {
    std::size_t comma = s.find(',');
    std::string_view part = s.substr(0, comma);
    int v = 0;
    if (!toInt(part, v)) return false;
    // Numbers past max are counted but not stored, so "1,2,3,4,5" with max 4 gives count 5 and the
    // caller can tell there were too many.
    if (count < max) out[count] = v;
    ++count;
    if (comma == std::string_view::npos) return true;
    s.remove_prefix(comma + 1);
  }
}

class Parser {
 public:
  std::optional<BmFont> run(std::string_view text, std::string* error) {
    static constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
    std::size_t lineNo = 0;
    while (!text.empty()) {
      std::size_t nl = text.find('\n');
      std::string_view line = text.substr(0, nl);
      // The last line may lack a newline; taking the rest of the text then empties it and ends the
      // loop.
      text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
      ++lineNo;
      if (!parseLine(line)) return fail(error, lineNo);
    }
    if (!haveInfo_) return fail(error, 0, "no info line");
    if (!haveCommon_) return fail(error, 0, "no common line");
    // The image of page 0 can be named by the info line or by a page line. These three steps fill
    // whichever is missing from the other and leave pageFiles with at least an entry 0, which may
    // still be empty if neither named one.
    if (font_.file.empty() && !font_.pageFiles.empty()) font_.file = font_.pageFiles[0];
    if (font_.pageFiles.empty()) font_.pageFiles.push_back(font_.file);
    if (font_.pageFiles[0].empty()) font_.pageFiles[0] = font_.file;
    // A count on the chars line wins over charsCount on the info line. With neither it stays -1
    // and no limit applies; fewer rows than declared are accepted.
    if (charsDeclared_ < 0) charsDeclared_ = infoCharsCount_;
    if (charsDeclared_ >= 0 && rows_ > charsDeclared_)
      return fail(error, 0, "more char rows (" + std::to_string(rows_) + ") than declared (" +
                                std::to_string(charsDeclared_) + ")");
    // A box may touch the edge but not cross it: with scaleW 256, x=246 width=10 passes and x=247
    // width=10 is refused. Glyphs without ink must satisfy this too, but are excused from the page
    // check below because nothing is drawn from their page.
    for (const auto& [id, g] : font_.glyphs) {
      // In 64 bits: x + width of two large ints must not wrap round into range.
      if (g.x < 0 || g.y < 0 || std::int64_t{g.x} + g.width > font_.scaleW ||
          std::int64_t{g.y} + g.height > font_.scaleH)
        return fail(error, 0, "glyph " + std::to_string(id) + " lies outside the atlas");
      // Page 0 without a file is the registry's to refuse: a descriptor may be read for its metrics alone.
      if (g.width > 0 && g.height > 0 && g.page > 0 &&
          (static_cast<std::size_t>(g.page) >= font_.pageFiles.size() || font_.pageFiles[g.page].empty()))
        return fail(error, 0, "glyph " + std::to_string(id) + " is on page " + std::to_string(g.page) +
                                  ", which names no file");
    }
    font_.charsCount = charsDeclared_ >= 0 ? charsDeclared_ : rows_;
    return font_;
  }

 private:
  std::optional<BmFont> fail(std::string* error, std::size_t line, std::string why = {}) {
    if (error) {
      if (why.empty()) why = why_;
      *error = line ? "line " + std::to_string(line) + ": " + why : why;
    }
    return std::nullopt;
  }

  // Without a min only the syntax and the range of int are checked, as offsets and advances may be
  // negative.
  bool number(const Field& f, int& out, int min = std::numeric_limits<int>::min()) {
    if (!toInt(f.value, out)) return bad(f, "is not a number");
    if (out < min) return bad(f, "is out of range");
    return true;
  }
  // Returns false so that a check can end in "|| bad(...)", recording the reason and failing in
  // one expression.
  bool bad(const Field& f, const char* what) {
    why_ = std::string(f.key) + "=" + std::string(f.value) + " " + what;
    return false;
  }

  bool parseLine(std::string_view line) {
    std::string_view tag = splitLine(line, fields_);
    if (tag == "info") return info();
    if (tag == "common") return common();
    if (tag == "page") return page();
    if (tag == "chars") return chars();
    if (tag == "char") return glyph();
    if (tag == "kernings") return kernings();
    if (tag == "kerning") return kerning();
    return true;  // anything else we do not use
  }

  bool info() {
    haveInfo_ = true;
    for (const Field& f : fields_) {
      bool ok = true;
      if (f.key == "face") font_.face = f.value;
      else if (f.key == "file") font_.file = f.value;
      else if (f.key == "charset") font_.charset = f.value;
      else if (f.key == "size") ok = number(f, font_.size);  // negative: sized by character height
      else if (f.key == "bold") ok = number(f, font_.bold);
      else if (f.key == "italic") ok = number(f, font_.italic);
      else if (f.key == "unicode") ok = number(f, font_.unicode);
      else if (f.key == "stretchH") ok = number(f, font_.stretchH, 0);
      else if (f.key == "smooth") ok = number(f, font_.smooth);
      else if (f.key == "aa") ok = number(f, font_.aa, 0);
      else if (f.key == "charsCount") ok = number(f, infoCharsCount_, 0);
      else if (f.key == "kerningsCount" || f.key == "kerningsCounts") ok = number(f, font_.kerningsCount, 0);
      else if (f.key == "padding") {
        std::size_t count = 0;
        // Exactly four are needed; the count, not the array, shows a short or long list.
        ok = toInts(f.value, font_.padding, 4, count) && count == 4;
        if (!ok) return bad(f, "is not four numbers");
      } else if (f.key == "spacing") {
        int both[2] = {0, 0};
        std::size_t count = 0;
        // One or two numbers are taken and only the first is kept: "4,2" gives 4.
        ok = toInts(f.value, both, 2, count) && count <= 2;
        if (!ok) return bad(f, "is not a number");
        font_.spacing = both[0];
      }
      if (!ok) return false;
    }
    return true;
  }

  bool common() {
    haveCommon_ = true;
    for (const Field& f : fields_) {
      bool ok = true;
      if (f.key == "lineHeight") ok = number(f, font_.lineHeight, 0);
      else if (f.key == "base") ok = number(f, font_.base, 0);
      else if (f.key == "scaleW") ok = number(f, font_.scaleW, 0);
      else if (f.key == "scaleH") ok = number(f, font_.scaleH, 0);
      else if (f.key == "pages") ok = number(f, font_.pages, 0);
      else if (f.key == "packed") ok = number(f, font_.packed);
      if (!ok) return false;
    }
    return true;
  }

  bool page() {
    int id = 0;
    std::string_view file;
    for (const Field& f : fields_) {
      // The id becomes an index that pageFiles grows to, so the cap keeps one line from asking for
      // a huge vector.
      if (f.key == "id" && !(number(f, id, 0) && (id < maxPages || bad(f, "is out of range")))) return false;
      if (f.key == "file") file = f.value;
    }
    const std::size_t at = static_cast<std::size_t>(id);
    if (font_.pageFiles.size() <= at) font_.pageFiles.resize(at + 1);
    // The first file named for a page stays; a later line for the same id only fills an empty
    // entry.
    if (font_.pageFiles[at].empty()) font_.pageFiles[at] = file;
    return true;
  }

  bool kerning() {
    int first = 0, second = 0, amount = 0;
    for (const Field& f : fields_) {
      bool ok = true;
      // Character ids stop at 0x10FFFF, the last Unicode code point.
      if (f.key == "first") ok = number(f, first, 0) && (first <= 0x10FFFF || bad(f, "is out of range"));
      else if (f.key == "second") ok = number(f, second, 0) && (second <= 0x10FFFF || bad(f, "is out of range"));
      else if (f.key == "amount") ok = number(f, amount, -maxKerning) && (amount <= maxKerning || bad(f, "is out of range"));
      if (!ok) return false;
    }
    // Zero pairs need no entry, since BmFont::kerning answers 0 for a pair it does not find.
    if (amount != 0) font_.kernings[{first, second}] = amount;
    return true;
  }

  bool chars() {
    for (const Field& f : fields_)
      if (f.key == "count" && !number(f, charsDeclared_, 0)) return false;
    return true;
  }

  bool kernings() {
    for (const Field& f : fields_)
      if (f.key == "count" && !number(f, font_.kerningsCount, 0)) return false;
    return true;
  }

  bool glyph() {
    BmGlyph g;
    bool haveId = false;
    for (const Field& f : fields_) {
      bool ok = true;
      if (f.key == "id") {
        haveId = true;
        ok = number(f, g.id, 0) && (g.id <= 0x10FFFF || bad(f, "is out of range"));
      } else if (f.key == "x") ok = number(f, g.x, 0);
      else if (f.key == "y") ok = number(f, g.y, 0);
      else if (f.key == "width") ok = number(f, g.width, 0);
      else if (f.key == "height") ok = number(f, g.height, 0);
      else if (f.key == "xoffset") ok = number(f, g.xoffset);
      else if (f.key == "yoffset") ok = number(f, g.yoffset);
      else if (f.key == "xadvance") ok = number(f, g.xadvance);
      else if (f.key == "page") ok = number(f, g.page, 0);
      else if (f.key == "chnl") ok = number(f, g.chnl);
      else if (f.key == "letter") g.letter = f.value;
      if (!ok) return false;
    }
    // Without this check the row would be stored under the default id 0.
    if (!haveId) {
      why_ = "char row without id";
      return false;
    }
    // Counts rows, not distinct glyphs: a repeated id replaces the earlier glyph but still counts
    // towards the declared limit.
    ++rows_;
    font_.glyphs[g.id] = std::move(g);
    return true;
  }

  // The tools write a handful of pages and pair amounts of a few pixels; more is no font.
  static constexpr int maxPages = 256, maxKerning = 1 << 16;
  BmFont font_;
  // Refilled by splitLine for each line, so its views are good only until the next line is parsed.
  std::vector<Field> fields_;
  std::string why_;
  bool haveInfo_ = false, haveCommon_ = false;
  // -1 marks a count that was not declared, which 0 could not do, as 0 is a valid count that
  // allows no rows.
  int charsDeclared_ = -1, infoCharsCount_ = -1, rows_ = 0;
};

}  // namespace

std::optional<BmFont> parseBmFont(std::string_view text, std::string* error) {
  // A fresh Parser for each call, because nothing resets its font, counts and flags between runs.
  return Parser().run(text, error);
}

AtlasArea usedAtlasArea(const BmFont& font, int page) {
  AtlasArea a;
  for (const auto& [id, g] : font.glyphs) {
    // Skips boxes without ink, such as a space, whose position would otherwise stretch the area.
    if (g.width <= 0 || g.height <= 0 || g.page != page) continue;
    // For a parsed font the sum cannot overflow, since the parser held it within scaleW. Boxes at
    // x=10 width=20 and x=40 width=8 give a width of 48.
    a.width = std::max(a.width, g.x + g.width);
    a.height = std::max(a.height, g.y + g.height);
  }
  return a;
}

}  // namespace lm
