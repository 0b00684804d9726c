/*
 * Turns stored tokens into display text and cuts it by characters, not bytes.
 */
#include "apps/graphtable/editor/editor_display_text.h"

#include "plot/table/dialogs/input_text_conversions.h"

namespace graphtable {

std::string EditorDisplayText(const uint8_t* tokens) {
  if (tokens == nullptr) return std::string();
  QVString text;
  DetokeniseToQVString(&text, tokens);
  std::string out = text.Text();
  size_t cut = 0, characters = 0;
  while (cut < out.size() && characters < kEditorTextLimit) {
    const auto lead = static_cast<uint8_t>(out[cut]);
    // A lead byte from 0x80 to 0xFE takes the next byte with it, so the cut cannot split a pair.
    cut += (lead >= 0x80 && lead <= 0xFE && cut + 1 < out.size()) ? 2 : 1;
    ++characters;
  }
  out.resize(cut);
  return out;
}

}  // namespace graphtable
