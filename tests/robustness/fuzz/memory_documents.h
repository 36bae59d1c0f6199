// Documents and a store library held in memory, so the save store's file back-end runs without
// touching the disk.
#pragma once
#include "platform/backends/null/null_storage.h"

namespace lm::fuzz {

using MemoryDocuments = NullDocuments;
using NoStoreLibrary = NullStoreLibrary;

}  // namespace lm::fuzz
