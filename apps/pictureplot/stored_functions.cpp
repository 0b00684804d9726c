// The five graph formula variables ("py1" to "py5" in "system") as the
// stored document carries them: their display texts and attribute records.
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/text_variables.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "plot/charts/data/spread_graph_data.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint32_t kDetokenisedCapacity = 30720;
constexpr uint32_t kAttributeFormat = 4;

// The cast to unsigned keeps the palette subscript within 0 to 4 for whatever index comes in:
// index 1 takes entry 0, index 5 entry 4, index 6 entry 0 again.
void DefaultAttributes(int32_t index, uint8_t (&attributes)[8]) {
  const uint32_t words[2] = {0, kChartPalette[static_cast<uint32_t>(index - 1) % 5]};
  std::memcpy(attributes, words, sizeof words);
}

}  // namespace

// Gives 1 for a formula with text, else 0. The empty text and default attributes are set before
// the first check, so an early return still leaves a complete record.
int32_t ReadStoredFunction(int32_t index, StoredFunction* out) {
  out->text.clear();
  DefaultAttributes(index, out->attributes);
  const std::string name = "py" + std::to_string(index);
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem("system", name.c_str(), &type, nullptr, &data, &size) != 0 || data == nullptr) return 0;
  uint32_t offset = 0;
  uint32_t length = 0;
  // The header, the text's NUL and the body all inside the item: a damaged
  // variable counts as missing.
  if (GetTextVarTokens("system", name.c_str(), &offset, &length) != 0 || offset > size || length > size - offset)
    return 0;
  std::vector<uint8_t> tokens(data + offset, data + offset + length);
  // Four zero bytes past the body end the token string inside the copy, even if the stored body
  // lacks its terminator.
  tokens.resize(tokens.size() + 4, 0);
  std::vector<char> text(kDetokenisedCapacity, 0);
  uint32_t textLength = 0;
  if (DetokeniseText(tokens.data(), text.data(), &textLength) != 0) return 0;
  if (textLength >= kDetokenisedCapacity) textLength = kDetokenisedCapacity - 1;
  out->text.assign(text.data(), strnlen(text.data(), textLength));
  uint8_t attributes[8] = {};
  if (ReadTextVarAttributes("system", name.c_str(), attributes) == 0) {
    // Starting at 0 makes a kind that is left unset count as another format.
    uint32_t format = 0;
    ReadTextVarKind("system", name.c_str(), &format);
    if (format != kAttributeFormat) {
      uint32_t words[2] = {};
      std::memcpy(words, attributes, sizeof words);
      // The upper half of the second word stays; the lower half gives way to the palette colour of
      // this index.
      words[1] = (words[1] & 0xFFFF0000u) | kChartPalette[static_cast<uint32_t>(index - 1) % 5];
      std::memcpy(attributes, words, sizeof words);
    }
    std::memcpy(out->attributes, attributes, sizeof attributes);
  }
  return out->text.empty() ? 0 : 1;
}
