// Text substitution for expression and spreadsheet code: counting and
// replacing a pattern in calculator text (a match is sought at every
// character start; two-byte characters are stepped over whole, with the
// lead bytes of the kernel's text library), in the string leaves of a
// kernel tree, and escaping quotes. An empty pattern matches nowhere.
#pragma once

#include <cstddef>
#include <cstdint>

#include "algebra/core/tree/node.h"

// Non-overlapping occurrences of pattern in text.
uint32_t TextCountOccurrences(const char* text, const char* pattern);
// text copied to destination (large enough) with every occurrence replaced.
void TextReplaceInto(char* destination, const char* text, const char* pattern, const char* replacement);
// Every occurrence replaced: in place, or, when the replacement is longer
// and the pattern occurs, in a new block from allocate (the old one given
// to release). Returns the text's address, or null when allocate fails (the
// old block kept).
char* TextReplaceAllWith(char* text, const char* pattern, const char* replacement, void* (*allocate)(size_t),
                         void (*release)(void*));
// The same with the C library's allocator.
char* TextReplaceAll(char* text, const char* pattern, const char* replacement);
// Replaces in every string leaf of the tree with the kernel's allocator
// (kernel work: inside a guard); held names are left alone.
void CasTreeReplaceInStrings(CasNode* tree, const char* pattern, const char* replacement);
// Every backslash doubled, then every double quote preceded by a backslash,
// written into out of capacity bytes; false (out empty) when it does not fit.
bool TextEscapeQuotes(const char* text, char* out, size_t capacity);
