// Finds and loads the service modules (module_entry.h): next to the running binary (a build
// tree), else in the module folder of the prefix the binary is installed in, else where the
// build was configured to install them. A module is loaded once and stays loaded.
#pragma once
#include <string>

namespace lm {

// The module's entry point by name, or nullptr (with one line on stderr the first time) when the
// module or the symbol cannot be had. Safe from any thread.
void* moduleSymbol(const std::string& module, const char* symbol);

}  // namespace lm
