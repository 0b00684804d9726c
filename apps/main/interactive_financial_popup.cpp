/*
 * Lays out a command's fields from the rows of a generated table that carry its id. Each row gives
 * the field id, grid row, edges, default text and label, and the constructor stores the made
 * fields in the base's members for the base to join. The fields enter the field area after all
 * prompts, in reverse table order, so the table has to list a command's rows in argument order.
 */
#include "apps/main/interactive_financial_popup.h"

#include <string>
#include <vector>

#include "apps/main/generated/interactive_popup_rows.h"
#include "guikit/core/peg_rect.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "system/messages.h"

namespace {

constexpr int kFinancialRowPitch = 31;
constexpr int16_t kOwnRowLeft = 6;
constexpr int32_t kMsgMonth = 2275;
constexpr int32_t kMsgDay = 2276;
constexpr int32_t kMsgYear = 2274;
constexpr int16_t kMonthLeft = 113;

}  // namespace

RUNCASIntractiveFinancialPopup::RUNCASIntractiveFinancialPopup(const char* title, char* selection, uint16_t id)
    : RUNCASIntractive(id, title, selection), financialId(id) {
  const std::string selected = selection != nullptr ? selection : "";
  const int16_t left = fieldArea->client.left;
  auto rowTop = [this](int row) { return I16(fieldArea->client.top + 6 + kFinancialRowPitch * row); };
  auto text = [this, left](int16_t x, int16_t top, const char* shown) {
    fieldArea->AddChild(new PegPrompt(I16(left + x), I16(top + 4), shown, 0, 0x41, nullptr), false);
  };
  std::vector<const InteractiveFinancialRow*> rows;
  for (const InteractiveFinancialRow& r : kInteractiveFinancialRows)
    if (r.command == id) rows.push_back(&r);
  bool dates = false;
  std::vector<PegString*> fields;
  for (const InteractiveFinancialRow* r : rows) {
    const int16_t top = rowTop(r->row);
    const bool first = r->field == kInteractiveFirstField;
    PegString* field = NewField(r->field, top, r->left, r->right, first ? selected.c_str() : r->defaultText);
    fields.push_back(field);
    if (first) {
      firstField = field;
    } else if (r->field == kInteractiveField800) {
      field800 = field;
    } else {
      // The array has seven places, so a table row that is neither 810 nor 800 must have an id
      // from 801 to 807.
      fields801to807[r->field - 801] = field;
    }
    if (r->label >= 0) {
      // A field that starts at 6 leaves no room on its left, so its prompt goes one row higher and
      // the table must keep that row free.
      lastPrompt = NewPrompt(r->label, r->left == kOwnRowLeft ? rowTop(r->row - 1) : top);
      fieldArea->AddChild(lastPrompt, false);
    }
    if (r->left == kMonthLeft) {
      // A date row: month / day / year.
      dates = true;
      text(153, top, "/");
      text(209, top, "/");
    }
  }
  if (dates) {
    const int16_t top = rowTop(0);
    text(117, top, shell::MessageTextOr(kMsgMonth, ""));
    text(153, top, "/");
    text(173, top, shell::MessageTextOr(kMsgDay, ""));
    text(209, top, "/");
    text(229, top, shell::MessageTextOr(kMsgYear, ""));
  }
  // Last argument first, 810 last: the list reads in argument order.
  for (size_t i = fields.size(); i-- > 0;) fieldArea->AddChild(fields[i], false);
  // Leaves out 810 and 800: five fields give 3. The test keeps the unsigned difference from
  // wrapping below two fields.
  extraFieldCount = static_cast<int8_t>(fields.size() >= 2 ? fields.size() - 2 : 0);
}
