/*
 * Answers the graph commands' text lookups by linear search through the generated tables, where
 * the first matching row wins. Colours match by token or spelling, and GraphType texts are first
 * brought to one-byte letters. The functions keep no state.
 */
#include "apps/program/interpreter/commands/prog_graph_tables.h"

#include <cstring>

#include "algebra/core/input/keyword_table.h"

namespace prog {
namespace {

#include "apps/program/interpreter/generated/graph_tables.inc"

}  // namespace

bool GraphColourOf(const std::string& raw, uint16_t* colour, uint8_t* sketch) {
  for (const GraphColour& c : kGraphColours) {
    char token[3] = {};
    // The zeroed third byte ends a token of one or two bytes, so it compares as a C string.
    // Without a match, colour and sketch stay untouched.
    TokenToBytes(token, KeywordToken(c.keyword));
    if (raw != token && raw != c.keyword) continue;
    *colour = c.colour;
    if (sketch != nullptr) *sketch = c.sketch;
    return true;
  }
  return false;
}

int32_t GraphTypeIndex(const std::string& text) {
  // The two-byte letters back to their one-byte forms.
  std::string plain;
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const GraphTypeLetter& l : kGraphTypeLetters) {
      if (text.compare(i, 2, l.text) == 0) {
        plain += l.letter;
        i += 2;
        replaced = true;
        break;
      }
    }
    if (!replaced) plain += text[i++];
  }
  // The position in the table is itself the setup value, so the order of the rows matters.
  for (size_t i = 0; i < sizeof kGraphTypeTexts / sizeof kGraphTypeTexts[0]; ++i)
    if (plain == kGraphTypeTexts[i]) return static_cast<int32_t>(i);
  return -1;
}

int32_t LineStyleOf(const char* keyword) {
  for (const LineStyle& s : kLineStyles)
    if (std::strcmp(s.keyword, keyword) == 0) return s.style;
  return -1;
}

int32_t SequenceTypeOf(const std::string& text) {
  for (const SequenceTypeText& t : kSequenceTypeTexts)
    if (text == t.text) return t.type;
  return -1;
}

}  // namespace prog
