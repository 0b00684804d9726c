/*
 * The text operations for replacing and counting share one left-to-right scan, Replaced, which
 * builds a separate string and counts the matches; its callers differ in what becomes of that
 * string: dropped, copied to a buffer, written back over the text or put in a new block. ReplaceIn
 * walks a kernel tree and runs the same scan on the string leaves it reaches. Quote escaping has a
 * loop of its own but uses the same character step, CharSize.
 */
#include "algebra/numbers/expressions/text_substitution.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "algebra/core/runtime/cas_ref.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/opcodes.h"
#include "storage/objects/calc_text.h"

namespace {

// A lead byte directly before the terminator counts as one byte; a step of two there would jump
// over the terminator and the callers' loops would run on past the text.
size_t CharSize(const char* p) { return IsLeadByte(p) && p[1] != '\0' ? 2 : 1; }

// The text with every occurrence replaced.
std::string Replaced(const char* text, const char* pattern, const char* replacement, uint32_t* count) {
  std::string out;
  const size_t n = std::strlen(pattern);
  *count = 0;
  for (const char* p = text; *p != '\0';) {
    // The scan resumes behind the match and does not look at inserted text again: "aa" in "aaa"
    // counts once and leaves the last "a".
    if (n > 0 && std::strncmp(p, pattern, n) == 0) {
      out += replacement;
      p += n;
      ++*count;
    } else {
      const size_t k = CharSize(p);
      out.append(p, k);
      p += k;
    }
  }
  return out;
}

void ReplaceIn(CasNode* node, const char* pattern, const char* replacement) {
  CasDepthGuard depth;
  if (node->opcode == kOpString) {
    const char* text = CasStringText(node);
    if (text == nullptr) return;
    uint32_t count = 0;
    const std::string out = Replaced(text, pattern, replacement, &count);
    // Without a match the leaf keeps its block, so nothing is allocated for an unaffected string.
    if (count == 0) return;
    auto* block = static_cast<char*>(CasAlloc(static_cast<uint32_t>(out.size() + 1)));
    std::memcpy(block, out.c_str(), out.size() + 1);
    node->first = CasRefOf(block);
    return;
  }
  if (node->opcode == kOpHeldName || node->opcode <= kOpString || node->count == 0) return;
  if (auto* first = static_cast<CasNode*>(CasPtr(node->first)); first != nullptr) ReplaceIn(first, pattern, replacement);
  for (auto* cell = static_cast<CasArgCell*>(CasPtr(node->rest)); cell != nullptr;
       cell = static_cast<CasArgCell*>(CasPtr(cell->next)))
    if (auto* item = static_cast<CasNode*>(CasPtr(cell->item)); item != nullptr) ReplaceIn(item, pattern, replacement);
}

}  // namespace

uint32_t TextCountOccurrences(const char* text, const char* pattern) {
  uint32_t count = 0;
  Replaced(text, pattern, pattern, &count);
  return count;
}

void TextReplaceInto(char* destination, const char* text, const char* pattern, const char* replacement) {
  uint32_t count = 0;
  const std::string out = Replaced(text, pattern, replacement, &count);
  std::memcpy(destination, out.c_str(), out.size() + 1);
}

char* TextReplaceAllWith(char* text, const char* pattern, const char* replacement, void* (*allocate)(size_t),
                         void (*release)(void*)) {
  uint32_t count = 0;
  const std::string out = Replaced(text, pattern, replacement, &count);
  if (count == 0) return text;
  // Only a longer replacement can make the result outgrow the old block; equal or shorter ones fit
  // in place, whatever the number of matches.
  if (std::strlen(replacement) > std::strlen(pattern)) {
    auto* block = static_cast<char*>(allocate(out.size() + 1));
    if (block == nullptr) return nullptr;
    std::memcpy(block, out.c_str(), out.size() + 1);
    release(text);
    return block;
  }
  std::memcpy(text, out.c_str(), out.size() + 1);
  return text;
}

char* TextReplaceAll(char* text, const char* pattern, const char* replacement) {
  return TextReplaceAllWith(text, pattern, replacement, std::malloc, std::free);
}

void CasTreeReplaceInStrings(CasNode* tree, const char* pattern, const char* replacement) {
  if (tree != nullptr) ReplaceIn(tree, pattern, replacement);
}

bool TextEscapeQuotes(const char* text, char* out, size_t capacity) {
  std::string escaped;
  for (const char* p = text; *p != '\0';) {
    const size_t k = CharSize(p);
    // The test k == 1 keeps a two-byte character whole even if one of its bytes equals a backslash
    // or a quote.
    if (k == 1 && (*p == '\\' || *p == '"')) escaped.push_back('\\');
    escaped.append(p, k);
    p += k;
  }
  if (capacity == 0) return false;
  // The terminator counts too: a"b becomes four characters and needs a capacity of 5.
  if (escaped.size() + 1 > capacity) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, escaped.c_str(), escaped.size() + 1);
  return true;
}
