// The sheet names of the Graph & Table ("Sheet") and 3D Graph ("Sheet3D")
// editors: lists of six 16-byte elements in folder "system", elements 0 to
// 4 the names of sheets 1 to 5 (NUL-terminated calculator text, at most 15
// bytes), element 5 the base word of default names (message 774, "Sheet" in
// English, in the language current when it was written). A default name is
// the base word followed by the sheet's number.
#pragma once

#include <cstdint>

#include "storage/objects/qv_string.h"

namespace graphtable {

inline constexpr const char* kSheetRecord = "Sheet";
inline constexpr const char* kSheet3DRecord = "Sheet3D";
inline constexpr uint32_t kSheetNameSize = 16;
inline constexpr uint32_t kSheetBaseWordIndex = 5;

// The current language's base word (message 774).
QVString CurrentSheetBaseWord();
// base + (sheet + 1), cut at the last whole character within 15 bytes.
// out holds kSheetNameSize bytes.
void DefaultSheetName(char* out, const char* base, uint32_t sheet);
// Element index of the record as a text; a 16-byte element without a NUL is
// cut at 15 bytes; an empty text when the element cannot be read. out holds
// kSheetNameSize bytes.
void ReadSheetElement(const char* record, uint32_t index, char* out);
// Writes the text (cut as DefaultSheetName cuts) as element index: 0 or the
// store's code.
int32_t WriteSheetElement(const char* record, uint32_t index, const char* text);
// Creates the record with the five default names and the current base word:
// 0 or the store's code.
int32_t ResetSheetNames(const char* record);
// In "Sheet3D" and then "Sheet", every name that equals oldBaseWord followed
// by its sheet's number becomes the current base word followed by it; names
// the user typed stay.
void ReplaceDefaultSheetNames(const QVString& oldBaseWord);
// What the Graph & Table notebook does when it is created: the default
// names follow the current language (ReplaceDefaultSheetNames with the base
// word stored in "Sheet"), and the current word is stored as element 5.
void FollowLanguageInSheetNames();

}  // namespace graphtable
