// Kinds of code point that text from outside may hold and that no one can read where it is drawn:
// controls, invisible format marks, and marks that only combine with the letter before them.
#pragma once

namespace lm {

// C0 controls (NUL, TAB, CR, ESC...), DEL and the C1 controls.
bool isControlCharacter(char32_t c);
// Characters that take no room and show nothing, or turn the text's direction: zero-width spaces
// and joiners, direction marks, embeddings, overrides and isolates, the word joiner and invisible
// operators, variation selectors, the byte-order mark, interlinear annotation marks and tags;
// also the line and paragraph separators, which break nothing in a one-line text.
bool isInvisibleFormat(char32_t c);
// Combining diacritical marks, in their own blocks and the half marks.
bool isCombiningMark(char32_t c);

}  // namespace lm
