// Regression found by save_values_fuzz: a string that is not UTF-8 (a bulletin's id from the news
// host becomes the news tag) made the file back-end's save throw out of the JSON writer, which
// ended the game and left the older file in place.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/services/dwdata.h"
#include "../memory_documents.h"

namespace {

TEST(FuzzRegression, SaveKeepsWorkingWithAStringThatIsNotUtf8) {
  const std::string notUtf8[] = {"d\xF1", "\xC3", "\xED\xA0\x80", "\xC0\xAF", "ok\xFF\xFE"};
  for (const std::string& tag : notUtf8) {
    SCOPED_TRACE(testing::PrintToString(tag));
    lm::fuzz::MemoryDocuments docs;
    lm::fuzz::NoStoreLibrary library;
    {
      lm::DwData data(lm::storeTarget("windows"), library, docs);
      data.set("numOpens", 3.0);
      data.set("newsTag", tag);
      EXPECT_NO_THROW(data.save());
    }
    ASSERT_TRUE(docs.files.count("userSettings.json"));
    const nlohmann::json saved = nlohmann::json::parse(docs.files["userSettings.json"], nullptr, false);
    EXPECT_TRUE(saved.is_object());
    lm::DwData again(lm::storeTarget("windows"), library, docs);
    EXPECT_EQ(again.get("numOpens"), lm::Value(3.0));
    EXPECT_EQ(docs.keptAside, 0);
  }
}

}  // namespace
