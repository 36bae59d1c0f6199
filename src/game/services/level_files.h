// The puzzle content read from its files: levels/level01.tsv .. levelNN.tsv through the bounded
// reader of outside files.
#pragma once
#include <string>

#include "game/model/content.h"

namespace lm {

// Reads level01.tsv .. levelNN.tsv from dir (one puzzle a line: answer TAB clue, UTF-8). Each
// must be a regular file of at most 1 MiB; nothing else is read from, nor waited on.
Content loadContent(const std::string& dir, int levelCount = 25);

}  // namespace lm
