/*
 * Builds, reads and writes the sheet names kept in the two list records, and renames default names
 * when the language changes. Text passes through one copy routine on its way into an element, so a
 * stored name ends on a whole character and has a NUL. A name counts as default when it equals the
 * name generated from the old base word, so that word must be read before it is replaced.
 */
#include "apps/graphtable/records/sheet_names.h"

#include <cstdio>
#include <cstring>

#include "apps/graphtable/records/graph_functions.h"
#include "storage/memory/element_variables.h"
#include "storage/objects/calc_chars.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr int32_t kSheetWordMessage = 774;
constexpr uint32_t kSheetElementCount = 6;
constexpr uint8_t kSheetElementType = 5;

// Copies text into out (kSheetNameSize bytes), stopping before a character
// that would not fit whole within 15 bytes.
void CopyWholeCharacters(char* out, const char* text) {
  uint32_t at = 0;
  while (text[at] != 0) {
    // Widths are in bytes: a two-byte character starting at offset 14 would end at 16, past the 15
    // usable bytes, and is dropped whole.
    const uint32_t width = static_cast<uint32_t>(PegCharSize(text + at));
    if (at + width > kSheetNameSize - 1) break;
    at += width;
  }
  std::memcpy(out, text, at);
  out[at] = 0;
}

}  // namespace

QVString CurrentSheetBaseWord() { return QVString(shell::MessageTextOr(kSheetWordMessage, "Sheet")); }

void DefaultSheetName(char* out, const char* base, uint32_t sheet) {
  char joined[64];
  // sheet counts from 0, so "Sheet" and 0 give "Sheet1". The 40-byte limit keeps the number inside
  // the buffer.
  std::snprintf(joined, sizeof joined, "%.40s%u", base, sheet + 1);
  CopyWholeCharacters(out, joined);
}

void ReadSheetElement(const char* record, uint32_t index, char* out) {
  uint8_t bytes[kSheetNameSize] = {};
  uint8_t type = 0;
  if (McsReadListElement(kGraphFolder, record, kSheetNameSize, index, &type, bytes) != 0) {
    out[0] = 0;
    return;
  }
  bytes[kSheetNameSize - 1] = 0;
  std::memcpy(out, bytes, kSheetNameSize);
}

int32_t WriteSheetElement(const char* record, uint32_t index, const char* text) {
  // Zero filling gives the bytes after the text a fixed value, since the element is written at its
  // full size.
  char bytes[kSheetNameSize] = {};
  CopyWholeCharacters(bytes, text);
  return McsWriteListElement(kGraphFolder, record, kSheetNameSize, index, kSheetElementType, bytes);
}

int32_t ResetSheetNames(const char* record) {
  if (int32_t code = McsCreateList(kGraphFolder, record, kSheetNameSize, kSheetElementCount, kSheetElementType))
    return code;
  const QVString base = CurrentSheetBaseWord();
  for (uint32_t i = 0; i < kGraphSheetCount; ++i) {
    char name[kSheetNameSize];
    DefaultSheetName(name, base.Text(), i);
    if (int32_t code = WriteSheetElement(record, i, name)) return code;
  }
  return WriteSheetElement(record, kSheetBaseWordIndex, base.Text());
}

void ReplaceDefaultSheetNames(const QVString& oldBaseWord) {
  const QVString base = CurrentSheetBaseWord();
  for (const char* record : {kSheet3DRecord, kSheetRecord}) {
    for (uint32_t i = 0; i < kGraphSheetCount; ++i) {
      char stored[kSheetNameSize], old[kSheetNameSize], fresh[kSheetNameSize];
      ReadSheetElement(record, i, stored);
      DefaultSheetName(old, oldBaseWord.Text(), i);
      // The name must match at its own index: "Sheet3" is a default in element 2 but counts as
      // typed in element 0. Empty or unreadable elements are left alone.
      if (stored[0] == 0 || std::strcmp(stored, old) != 0) continue;
      DefaultSheetName(fresh, base.Text(), i);
      WriteSheetElement(record, i, fresh);
    }
  }
}

void FollowLanguageInSheetNames() {
  char stored[kSheetNameSize];
  // The stored word is what identifies the old defaults; writing the new one first would leave
  // nothing to compare with.
  ReadSheetElement(kSheetRecord, kSheetBaseWordIndex, stored);
  ReplaceDefaultSheetNames(QVString(stored));
  WriteSheetElement(kSheetRecord, kSheetBaseWordIndex, CurrentSheetBaseWord().Text());
}

}  // namespace graphtable
