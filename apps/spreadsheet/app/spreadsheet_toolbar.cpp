// The Spreadsheet's twelve toolbar buttons and their pictures (labels in
// the toolbar's block font).
#include <cstddef>
#include <map>
#include <vector>

#include "apps/spreadsheet/app/spreadsheet_module_window.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/controls/qv_multi_button.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/widgets/buttons/bitmap_button.h"

namespace {

// Builds the toolbar's buttons from constant tables that pair a command or item id with a short
// label. Items turns a table into the item array a button points into, NewMultiButton, NewDropDown
// and NewButton wrap that array or a single entry in a control, and FillToolbar creates the set
// and adds it in display order. The controls whose state is changed later are kept in the window's
// members, while the viewer and the row and column buttons stay local to FillToolbar.
struct ToolEntry {
  uint16_t id;
  const char* label;
};

constexpr ToolEntry kDecimalStates[] = {{2614, "EXCT"}, {2615, "DEC"}};
constexpr ToolEntry kBoldStates[] = {{1036, "BOLD"}, {1035, "NORM"}};
constexpr ToolEntry kEvaluationStates[] = {{2631, "EVAL"}, {2632, "TEXT"}};
// Justification 0, 1, 3, 2.
constexpr ToolEntry kJustifications[] = {{2617, "AUTO"}, {2618, "LEFT"}, {2619, "CENT"}, {2620, "RGHT"}};
constexpr uint16_t kJustifyGroup = 2616;
// The chart types, by their numbers.
constexpr ToolEntry kChartTypes[] = {{1, "LINE"}, {2, "LSTK"}, {3, "L100"}, {5, "COL"},  {7, "CSTK"},
                                     {8, "C100"}, {6, "BAR"},  {9, "BSTK"}, {10, "B100"}, {11, "PIE"},
                                     {4, "SCAT"}, {14, "HIST"}, {13, "BOX"}};
// The chart entries carry type numbers, not command ids, so this drop-down needs a group command
// to report a choice. The search and sort tables pass 0 because their ids are commands themselves.
constexpr uint16_t kChartGroup = 2633;
constexpr int32_t kFirstChartShown = 3;
constexpr ToolEntry kSearches[] = {{2621, "FIND"}, {2622, "AGN"}};
constexpr ToolEntry kSorts[] = {{2628, "SRT+"}, {2629, "SRT-"}};
constexpr ToolEntry kCellViewer = {2630, "VIEW"};
constexpr ToolEntry kLineButtons[] = {{2603, "-ROW"}, {2604, "-COL"}, {2601, "+ROW"}, {2602, "+COL"}};

constexpr uint16_t kToolbarButtonStyle = 0x8000;
constexpr uint8_t kToolbarButtonType = 12;
constexpr uint8_t kDropDownGridColumns = 2;

// The item table of the entries, made once for each table and kept for the
// program's life (buttons point into it), ended by the group command (0:
// each item sends its own).
template <size_t N>
const QVDropDownItem* Items(const ToolEntry (&entries)[N], uint16_t group) {
  // Each table length N has its own map, so tables of equal length share one and are told apart by
  // address. Map nodes do not move when another table is added, so item pointers handed out
  // earlier stay valid.
  static std::map<const ToolEntry*, std::vector<QVDropDownItem>> tables;
  std::vector<QVDropDownItem>& items = tables[entries];
  // Filled on the first call only; a later call with the same table gets the same array, and its
  // group argument is ignored.
  if (items.empty()) {
    for (const ToolEntry& entry : entries) items.push_back({ToolbarLabelPicture(entry.label), entry.id});
    // The null picture marks the end. With kSorts and group 0 the array is 2628, 2629, then
    // {nullptr, 0}.
    items.push_back({nullptr, group});
  }
  return items.data();
}

template <size_t N>
QVMultiButton* NewMultiButton(const ToolEntry (&entries)[N]) {
  return new QVMultiButton(GetToolbarButtonRect(), Items(entries, 0), kToolbarButtonStyle, false);
}

template <size_t N>
QVDropDownButton* NewDropDown(const ToolEntry (&entries)[N], uint16_t group) {
  PegRect rect = GetToolbarButtonRect();
  return new QVDropDownButton(rect, Items(entries, group), kDropDownGridColumns, 1, kDropDownColumns,
                              kToolbarButtonStyle);
}

PegBitmapButton* NewButton(const ToolEntry& entry) {
  return new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(entry.label), entry.id, kToolbarButtonStyle,
                             kToolbarButtonType, true);
}

}  // namespace

void SpreadSheetModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The decimal button stands for the whole set: if it already hangs under this toolbar, a
  // repeated call adds nothing.
  if (toolbar == nullptr || (decimalButton_ != nullptr && toolbar->IsAncestorOf(decimalButton_))) return;
  decimalButton_ = NewMultiButton(kDecimalStates);
  boldButton_ = NewMultiButton(kBoldStates);
  evaluationButton_ = NewMultiButton(kEvaluationStates);
  justificationButton_ = NewDropDown(kJustifications, kJustifyGroup);
  PegBitmapButton* viewer = NewButton(kCellViewer);
  chartButton_ = NewDropDown(kChartTypes, kChartGroup);
  chartButton_->SelectItem(kFirstChartShown);
  PegThing* lines[4];
  for (size_t i = 0; i < 4; ++i) lines[i] = NewButton(kLineButtons[i]);
  searchButton_ = NewDropDown(kSearches, 0);
  sortButton_ = NewDropDown(kSorts, 0);
  auto* bar = dynamic_cast<QVWindow*>(toolbar);
  // List order is the order of adding. The casts give every element the same type, which a braced
  // list in a range-for needs.
  for (PegThing* button : {static_cast<PegThing*>(decimalButton_), static_cast<PegThing*>(boldButton_),
                           static_cast<PegThing*>(evaluationButton_), static_cast<PegThing*>(justificationButton_),
                           static_cast<PegThing*>(viewer), static_cast<PegThing*>(chartButton_), lines[0], lines[1],
                           lines[2], lines[3], static_cast<PegThing*>(searchButton_),
                           static_cast<PegThing*>(sortButton_)}) {
    if (bar != nullptr) bar->AppendButton(button, false);
    else toolbar->AddChild(button, false);
  }
}
