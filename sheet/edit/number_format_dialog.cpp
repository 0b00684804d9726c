// The Number Format dialog.
#include "sheet/edit/number_format_dialog.h"

#include <string>
#include <vector>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/screen/peg_text_thing.h"
#include "guikit/widgets/lists/peg_list.h"
#include "sheet/edit/sheet_dialog.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/sheet_cell.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"

namespace {

// The three First ids each open a run of consecutive ids that the constructor indexes by adding to
// them: Normal takes 235-236, Fix 237-246 and Sci 247-256. The runs touch, so one more item in any
// of them would show the text of the next.
enum : int32_t {
  kTitleNumberFormat = 1426, kSystemEntry = 1577, kDefaultEntry = 1048, kNormalFirst = 235, kFixFirst = 237,
  kSciFirst = 247,
};
// The message telling a dialog its data holds a new rectangle.
constexpr uint16_t kMsgNewRectangle = 3844;
constexpr int16_t kListWidth = 160;
constexpr int16_t kListHeight = 200;
constexpr uint16_t kListStyle = 0x8000;

const char* const kNormalTexts[] = {"Normal 1", "Normal 2"};
const char* const kDigitTexts[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

}  // namespace

// Entries are laid out as 0 for the system or default item, 1-2 Normal, 3-12 Fix and 13-22 Sci.
// NumberFormatOfEntry and the fill order in the constructor rely on the same layout, so the three
// must change together.
int32_t NumberFormatEntry(uint32_t format, uint32_t digits) {
  switch (format) {
    // Digits other than 2 open on Normal 1.
    case kCellNormal: return digits == 2 ? 2 : 1;
    // The remainder keeps the result inside the Fix block: 12 digits give 3 + 2 = 5, "Fix 2",
    // where a plain sum of 15 would select "Sci 2".
    case kCellFix: return 3 + static_cast<int32_t>(digits % 10);
    case kCellSci: return 13 + static_cast<int32_t>(digits % 10);
    default: return 0;
  }
}

// The inverse of NumberFormatEntry for entries 1-22: entry 15 gives Sci with 15 - 13 = 2 digits.
void NumberFormatOfEntry(int32_t entry, uint32_t* format, uint32_t* digits) {
  // Entry 0, a negative index and anything from 23 up all give the system format, with digits set
  // to 1.
  if (entry <= 0 || entry >= kNumberFormatEntries) {
    *format = kCellSystemFormat;
    *digits = 1;
  } else if (entry <= 2) {
    *format = kCellNormal;
    *digits = static_cast<uint32_t>(entry);
  } else if (entry <= 12) {
    *format = kCellFix;
    *digits = static_cast<uint32_t>(entry - 3);
  } else {
    *format = kCellSci;
    *digits = static_cast<uint32_t>(entry - 13);
  }
}

SheetNumberFormatDialog::SheetNumberFormatDialog(uint32_t format, uint32_t digits, bool defaultEntry,
                                                 int32_t* chosen)
    : QVAutoFitDialog(QVDialogSize{1, 1}, SheetText(kTitleNumberFormat, "Number Format"), 0), chosen_(chosen) {
  std::vector<std::string> texts;
  texts.push_back(defaultEntry ? SheetText(kDefaultEntry, "Default") : SheetText(kSystemEntry, "System"));
  for (int i = 0; i < 2; ++i) texts.push_back(SheetText(kNormalFirst + i, kNormalTexts[i]));
  for (int i = 0; i < 10; ++i) texts.push_back(SheetText(kFixFirst + i, (std::string("Fix ") + kDigitTexts[i]).c_str()));
  for (int i = 0; i < 10; ++i) texts.push_back(SheetText(kSciFirst + i, (std::string("Sci ") + kDigitTexts[i]).c_str()));
  // Taken only once texts is complete: a later push_back could move the strings and leave these
  // pointers dangling.
  std::vector<const char*> items;
  for (const std::string& t : texts) items.push_back(t.c_str());
  // The null pointer ends the list, as FillFromTexts is given no count.
  items.push_back(nullptr);
  list = new PegVertList(PegRect::Make(0, 0, kListWidth, kListHeight), 1, kListStyle);
  list->FillFromTexts(items.data());
  list->SetSelectedIndex(static_cast<int16_t>(NumberFormatEntry(format, digits)));
  Positioning()->AddRow(nullptr, list, 0);
  Positioning()->Fit();
  // Comes after the selection and the fit, so the scroll works on the chosen entry and the
  // laid-out list.
  list->ScrollToSelected(false);
  SetFocusTarget(list);
}

int32_t SheetNumberFormatDialog::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgNewRectangle) {
    // Resized to the rectangle in the message's data, inside one drawing pass.
    PegScreen* screen = PegGetScreen();
    // Without a screen the dialog is still resized, just with no drawing pass around it.
    if (screen != nullptr) screen->BeginDraw(this);
    Resize(message.Rect());
    if (screen != nullptr) screen->EndDraw();
    return 0;
  }
  return QVAutoFitDialog::HandleMessage(message);
}

uint32_t SheetNumberFormatDialog::ValidateAll() {
  // A nonzero code leaves *chosen_ as it was.
  if (const uint32_t code = QVAutoFitDialog::ValidateAll()) return code;
  *chosen_ = list->GetSelectedIndex();
  return 0;
}

bool DumpNumberFormatDialog(PegThing* dialog, std::FILE* out) {
  auto* numberFormat = dynamic_cast<SheetNumberFormatDialog*>(dialog);
  if (numberFormat == nullptr || numberFormat->list == nullptr) return false;
  auto* item = dynamic_cast<PegTextThing*>(numberFormat->list->GetSelected());
  std::fprintf(out, "dialog %s\nlist %d %s\n", SheetText(kTitleNumberFormat, "Number Format"),
               static_cast<int>(numberFormat->list->GetSelectedIndex()),
               item != nullptr && item->DataGet() != nullptr ? item->DataGet() : "");
  return true;
}

bool RunNumberFormatDialog(uint32_t* format, uint32_t* digits, bool defaultEntry) {
  // The dialog writes its index through a pointer to this local, which therefore has to outlive
  // the modal run. On a cancel the caller's format and digits stay untouched.
  int32_t chosen = NumberFormatEntry(*format, *digits);
  if (!RunSheetDialogModal(new SheetNumberFormatDialog(*format, *digits, defaultEntry, &chosen))) return false;
  NumberFormatOfEntry(chosen, format, digits);
  return true;
}

void ChooseNumberFormat(SpreadSheetWindow& grid) {
  // The setup flags serve as the starting point only when the current position has no cell.
  uint32_t format = shell::GetSetupFlag(0);
  uint32_t digits = shell::GetSetupFlag(1);
  if (const SheetCell* cell = grid.GetCellAt(grid.GetCurrentCell())) {
    format = cell->RawNumberFormat();
    digits = cell->RawDigits();
  }
  // A cancel leaves before BusyBegin, so the busy state is entered only when IdleNotify follows.
  if (!RunNumberFormatDialog(&format, &digits, false)) return;
  shell::BusyBegin();
  grid.SetNumberFormat(format, digits);
  shell::IdleNotify();
}
