/*
 * Keeps the Graph Editor's lines as text variables in one folder of main memory. Storing packs
 * tick, colour and last word into the attribute bytes, and reading takes tick and colour from the
 * same offsets. A colour change patches the attributes in place and falls back to a full store
 * when they cannot be read. Nothing is held here between calls.
 */
#include "apps/pictureplot/grapheditor/graph_editor_store.h"

#include <cstring>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/text_variables.h"
#include "apps/pictureplot/grapheditor/graph_line_icons.h"
#include "apps/pictureplot/picture_plot_document_format.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/calc_chars.h"

namespace {

constexpr const char* kFolder = "system";

// Words go in host byte order: on a little-endian machine a ticked line in 0xF986 with last word 0
// gives A0 0C 00 01 86 F9 00 00.
void PackAttributes(uint8_t (&out)[8], bool ticked, uint16_t colour, uint16_t lastWord) {
  const uint16_t kind = kGraphLineAttributeKind;
  std::memcpy(out, &kind, 2);
  out[2] = 0;
  out[3] = ticked ? 1 : 0;
  std::memcpy(out + 4, &colour, 2);
  std::memcpy(out + 6, &lastWord, 2);
}

}  // namespace

std::string GraphLineVarName(int32_t index) { return "py" + std::to_string(index + 1); }

std::string LeftCharacters(const std::string& text, int32_t count) {
  size_t at = 0;
  for (int32_t n = 0; n < count && at < text.size(); ++n) at += static_cast<size_t>(PegCharSize(text.c_str() + at));
  // The last step can pass the end when a two-byte character is cut short, hence the clamp.
  return text.substr(0, at < text.size() ? at : text.size());
}

GraphLineRecord ReadGraphLine(int32_t index) {
  GraphLineRecord line;
  // Set before the read, so a failed read returns the default colour.
  line.colour = DefaultLineColour(index);
  StoredFunction stored;
  if (ReadStoredFunction(index + 1, &stored) == 0) return line;
  line.text = LeftCharacters(stored.text, kGraphLineTextLimit);
  line.ticked = stored.attributes[3] != 0;
  std::memcpy(&line.colour, stored.attributes + 4, 2);
  return line;
}

int32_t StoreGraphLine(int32_t index, const char* text, bool ticked, uint16_t colour, uint16_t lastWord) {
  const std::string name = GraphLineVarName(index);
  uint8_t attributes[8] = {};
  PackAttributes(attributes, ticked, colour, lastWord);
  // The store replaces the old item only once the new one is written: a
  // failure (a text in error, no room in main memory) leaves it stored.
  const char* params = LookupSpecialVarName(name.c_str());
  uint32_t errorPos = 0;
  return StoreTokenisedText(kFolder, name.c_str(), text, params != nullptr ? params : "", attributes, &errorPos);
}

void StoreGraphLineColour(int32_t index, uint16_t colour, const char* text, bool ticked) {
  const std::string name = GraphLineVarName(index);
  uint8_t attributes[8] = {};
  if (ReadTextVarAttributes(kFolder, name.c_str(), attributes) == 0) {
    std::memcpy(attributes + 4, &colour, 2);
    WriteTextVarAttributes(kFolder, name.c_str(), attributes);
    return;
  }
  // Null or empty text stores nothing, so the colour is not kept.
  if (text != nullptr && text[0] != 0) StoreGraphLine(index, text, ticked, colour, 0xFFFF);
}

void DeleteStoredFunction(int32_t index) { McsDeleteItem(kFolder, GraphLineVarName(index).c_str()); }
