/*
 * Keeps a nesting count for each bound name, so a name stays bound until it has been unbound as
 * often as it was bound. The table has no separate length: entries are packed from the front and
 * the first empty key ends every search, which is why removal must close the gap. The variable
 * functions turn a node into a key and pass it to the functions that work on names. The
 * unknown-letter flags are independent of the table and share only its reset.
 */
#include "algebra/core/variables/bound_names.h"

#include <cstring>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/tree/name_compare.h"
#include "algebra/core/tree/result_word.h"

namespace {

struct BoundName {
  char key[kCasBoundKeyBytes + 1];
  uint8_t count;
};

BoundName g_names[kCasBoundNameEntries];
uint8_t g_unknownLetters[52];

// Compares no more bytes than an entry stores, so a longer key still finds its shortened entry.
bool Same(const char* a, const char* b) { return std::strncmp(a, b, kCasBoundKeyBytes) == 0; }

int LetterIndex(const char* name) {
  if (name == nullptr || name[0] == '\0' || name[1] != '\0') return -1;
  char c = name[0];
  if (c >= 'A' && c <= 'Z') return c - 'A';
  // Capitals take 0 to 25 and small letters 26 to 51, so 'a' is 26.
  if (c >= 'a' && c <= 'z') return 26 + (c - 'a');
  return -1;
}

}  // namespace

void CasResetBoundNames() {
  std::memset(g_unknownLetters, 0, sizeof g_unknownLetters);
  // In a packed table an empty first entry means that there is nothing to clear.
  if (g_names[0].key[0] != '\0') std::memset(g_names, 0, sizeof g_names);
}

void CasBindName(const char* key) {
  for (BoundName& e : g_names) {
    if (e.key[0] == '\0') {
      std::strncpy(e.key, key, kCasBoundKeyBytes);
      e.key[kCasBoundKeyBytes] = '\0';
      e.count = 1;
      return;
    }
    if (Same(e.key, key)) {
      // The 8-bit count wraps from 255 to 0; it is put back before the error is raised, so the
      // entry remains valid.
      if (++e.count == 0) {
        e.count = 255;
        CasRaiseError(kCasErrInsufficientMemory);
      }
      return;
    }
  }
  CasRaiseError(kCasErrInsufficientMemory);
}

uint32_t CasUnbindName(const char* key) {
  for (uint32_t i = 0; i < kCasBoundNameEntries && g_names[i].key[0] != '\0'; ++i) {
    if (!Same(g_names[i].key, key)) continue;
    if (--g_names[i].count != 0) return 0;
    uint32_t last = i;
    while (last + 1 < kCasBoundNameEntries && g_names[last + 1].key[0] != '\0') ++last;
    // Removing entry 1 of four gives last = 3: entries 2 and 3 move down and slot 3 is cleared.
    std::memmove(&g_names[i], &g_names[i + 1], (last - i) * sizeof(BoundName));
    std::memset(&g_names[last], 0, sizeof(BoundName));
    return 1;
  }
  return 0;
}

uint32_t CasIsNameBound(const char* key) {
  for (uint32_t i = 0; i < kCasBoundNameEntries && g_names[i].key[0] != '\0'; ++i)
    if (Same(g_names[i].key, key)) return 1;
  return 0;
}

// Adds the terminator itself because a name of eight characters fills the copied bytes completely.
void CasVariableKey(const CasNode* var, char key[9]) {
  std::memcpy(key, CasVariableName(var), 8);
  key[8] = '\0';
}

CasNode* CasBindVariable(const CasNode* var) {
  if (var == nullptr || var->opcode != kOpVariable) return nullptr;
  char key[9];
  CasVariableKey(var, key);
  char normalized[16];
  if (NormalizeVarName(key, normalized)) return CasNewResultWord(35);
  CasBindName(key);
  return nullptr;
}

uint32_t CasUnbindVariable(const CasNode* var) {
  if (var == nullptr || var->opcode != kOpVariable) return 0;
  char key[9];
  CasVariableKey(var, key);
  return CasUnbindName(key);
}

uint32_t CasIsVariableUnbound(const CasNode* var) {
  if (var == nullptr || var->opcode != kOpVariable) return 0;
  char key[9];
  CasVariableKey(var, key);
  return CasIsNameBound(key) ? 0 : 1;
}

uint32_t CasUnknownLetter(const char* name) {
  int i = LetterIndex(name);
  return i >= 0 ? g_unknownLetters[i] : 0;
}

void CasSetUnknownLetter(const char* name) {
  int i = LetterIndex(name);
  if (i >= 0) g_unknownLetters[i] = 1;
}
