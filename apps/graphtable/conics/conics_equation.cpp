/*
 * Reads, compares, writes and transforms the text of a single equation. Reading, comparing and
 * storing share one folder, item name and type, and an item of another type does not count as an
 * equation. The item size comes from one function, so the comparison and the store agree on the
 * padding. The rewrite touches no storage: it changes the caller's string, and storing the result
 * is a separate call.
 */
#include "apps/graphtable/conics/conics_equation.h"

#include <cstring>
#include <vector>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "apps/graphtable/conics/conic_tables.h"
#include "plot/graphwindow/conics/graph_stored_conic.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/qv_string.h"

namespace graphtable {

namespace {

constexpr const char* kConicsEquationFolder = "system";
constexpr int32_t kConicsFormElement = 7;

}  // namespace

// Leaves room for at least one zero byte: a length of 3 gives 4, and a length of 4 gives 8.
uint32_t ConicsEquationSize(uint32_t textLength) { return (textLength + 4) & ~3u; }

bool ReadConicsEquation(std::string* text) {
  // Cleared before the lookup, so every false return leaves an empty string.
  text->clear();
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(kConicsEquationFolder, kConicsEquationItem, &type, nullptr, &data, &size) != 0 || data == nullptr ||
      type != kConicsEquationType)
    return false;
  // Only within the item: one without a NUL (a damaged state file) counts as absent.
  const void* end = std::memchr(data, 0, size);
  if (end == nullptr) return false;
  text->assign(reinterpret_cast<const char*>(data), static_cast<const uint8_t*>(end) - data);
  return true;
}

bool ConicsEquationIs(const std::string& text) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (text.empty() || McsFindItem(kConicsEquationFolder, kConicsEquationItem, &type, nullptr, &data, &size) != 0 ||
      data == nullptr || type != kConicsEquationType || size != ConicsEquationSize(static_cast<uint32_t>(text.size())))
    return false;
  // Equal sizes are not enough, since lengths 4 to 7 all take 8 bytes. Including the NUL keeps a
  // text from matching a longer one that begins with it.
  return std::memcmp(data, text.c_str(), text.size() + 1) == 0;
}

int32_t StoreConicsEquation(const std::string& text) {
  if (text.empty()) {
    McsDeleteItem(kConicsEquationFolder, kConicsEquationItem);
    return 0;
  }
  // Written over the old equation in place, which main memory refuses
  // whole when it has no room for the growth: the old one stays stored.
  uint8_t type = 0;
  // Only an item of a different type is removed beforehand; one of the right type is left for the
  // store to overwrite.
  if (McsFindItem(kConicsEquationFolder, kConicsEquationItem, &type, nullptr, nullptr, nullptr) == kMcsOk &&
      type != kConicsEquationType)
    McsDeleteItem(kConicsEquationFolder, kConicsEquationItem);
  // The zero fill supplies the NUL and the padding: a text of 5 bytes is followed by 3 zeros.
  std::vector<uint8_t> bytes(ConicsEquationSize(static_cast<uint32_t>(text.size())), 0);
  std::memcpy(bytes.data(), text.data(), text.size());
  return McsStoreItem(kConicsEquationFolder, kConicsEquationItem, kConicsEquationType, static_cast<uint32_t>(bytes.size()),
                      bytes.data());
}

int32_t RewriteInConicsForm(std::string* equation, int32_t formIndex) {
  const int32_t kind = formIndex >= 0 && formIndex < kConicFormCount ? kConicForms[formIndex].kind : formIndex;
  const std::string query = "conicsForm(" + *equation + "," + std::to_string(kind) + ")";
  int32_t status = 0;
  uint32_t errorPos = 0;
  QVExpression expression(QVString(query.c_str()), &status, 1, &errorPos, 1);
  QVString shown;
  int32_t textStatus = 0;
  if (status == 0) expression.GetText(&shown, &textStatus);
  // An evaluation error, a printing error and a null text all become an empty result, so the
  // caller sees one code for them.
  std::string result = status == 0 && textStatus == 0 && shown.Text() != nullptr ? shown.Text() : "";
  // The kernel answers a form with its classification list: the equation
  // in that form is its last element.
  if (!result.empty() && result[0] == '{') {
    QVString element;
    ListElementText(&element, QVString(result.c_str()), kConicsFormElement);
    result = element.Text() != nullptr ? element.Text() : "";
  }
  // Returns before the assignment, so the caller's equation is unchanged on failure.
  if (result.empty()) return kConicsCannotTransform;
  *equation = result;
  return 0;
}

}  // namespace graphtable
