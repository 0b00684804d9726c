/*
 * Turns a window's equation rows into text lines by collecting the direct children that are
 * equation rows, sorting them by top edge and printing them field by field, while the same loop
 * notes where the focus is for the closing line.
 */
#include "matheditor/rows/rows_dump.h"

#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "matheditor/rows/equation_line_control.h"
#include "matheditor/rows/positioning_window.h"

namespace rows {

std::vector<std::string> DescribeRows(const PositioningWindow& window) {
  std::vector<const QVEquationLineControl*> found;
  for (const PegThing* c = window.first_child; c != nullptr; c = c->next)
    if (const auto* row = dynamic_cast<const QVEquationLineControl*>(c)) found.push_back(row);
  // Child order need not be screen order; rows with equal tops keep their child order.
  std::stable_sort(found.begin(), found.end(),
                   [](const QVEquationLineControl* a, const QVEquationLineControl* b) { return a->outer.top < b->outer.top; });
  PegPresentationManager* manager = PegGetPresentationManager();
  const PegThing* focus = manager != nullptr ? manager->PeekFocus() : nullptr;
  std::vector<std::string> lines{"rows " + std::to_string(found.size())};
  unsigned focusRow = 0;
  int focusField = 0;
  for (const QVEquationLineControl* row : found) {
    std::string line = "row " + std::to_string(row->id) + " ";
    line += row->CheckBox() == nullptr ? "-" : row->IsChecked() ? "1" : "0";
    line += " " + row->TitleText();
    for (int i = 0; i < row->FieldCount(); ++i) {
      const LabeledMathWindow* field = row->GetField(i);
      if (field == nullptr) continue;
      QVString text;
      GetFieldLinearText(field, text);
      line += std::string("|") + field->PromptText() + " " + text.Text();
      // The focus can sit on the math window inside the field, hence the ancestor test. The index
      // counts slots from 0, empty ones included, so the second field of row 3 gives "focus 3 1".
      if (focus != nullptr && (field == focus || field->IsAncestorOf(focus))) {
        focusRow = row->id;
        focusField = i;
      }
    }
    lines.push_back(line);
  }
  lines.push_back("focus " + std::to_string(focusRow) + " " + std::to_string(focusField));
  return lines;
}

}  // namespace rows
