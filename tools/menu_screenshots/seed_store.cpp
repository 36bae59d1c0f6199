// lm-seed-store STORE DIR key=value...: sets keys in the save store of the game's data folder DIR
// for store target STORE. Values "true" and "false" are booleans, numbers are numbers, anything
// else is a string.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "code/dwdata.h"
#include "platform/services/documents_dir.h"
#include "platform/services/sqlite_store.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: lm-seed-store STORE DIR key=value...\n");
    return 2;
  }
  lm::FolderDocuments docs(argv[2]);
  lm::SqliteStoreLibrary library(docs);
  lm::DwData data(argv[1], library, docs);
  for (int i = 3; i < argc; ++i) {
    std::string arg = argv[i];
    auto eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::fprintf(stderr, "lm-seed-store: not key=value: %s\n", argv[i]);
      return 2;
    }
    std::string key = arg.substr(0, eq), value = arg.substr(eq + 1);
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    if (value == "true" || value == "false")
      data.set(key, value == "true");
    else if (!value.empty() && end && *end == '\0')
      data.set(key, number);
    else
      data.set(key, value);
  }
  data.save();
  return 0;
}
