/*
 * Edits the setups of the statistics graphs, one notebook page for each. SetStatGraphs loads all
 * entries at the start and owns them; a single SetStatGraphWindow serves every page and is moved
 * and rebound to another entry when the page turns. The window's controls write straight into the
 * bound entry, and the graph type decides which rows appear below the x list. Nothing is saved
 * until Set is clicked, which saves all entries, so leaving by Cancel drops the edits with the
 * dialog.
 */
#include "apps/statistics/graphs/set_stat_graphs.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "apps/statistics/calc/list_select_combo_box.h"
#include "apps/statistics/graphs/mark_select_combo_box.h"
#include "framework/draw_bracket.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/resizable_notebook.h"
#include "mathml/unicode_converter.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_graph_setting.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kPromptStyle = 0x4041;
constexpr uint16_t kOptionStyle = 0x8000;
constexpr uint16_t kTypeItemStyle = 0xA041;
constexpr uint16_t kNotebookStyle = 0x504;
constexpr uint8_t kNotebookFlags = 8;
constexpr int32_t kTitleMessage = 627, kDrawMessage = 628, kOnMessage = 141, kOffMessage = 140;
constexpr int32_t kTypeMessage = 152, kXListMessage = 587, kYListMessage = 588, kFreqMessage = 589;
constexpr int32_t kMarkMessage = 629, kOutliersMessage = 1634, kSetMessage = 100, kCancelMessage = 94;
constexpr int32_t kFirstTypeMessage = 630;  // "Scatter" (type 1) ... "LogisticR" (type 19)
constexpr uint8_t kSignalTicked = 9, kSignalUnticked = 10, kSignalSelected = 11, kSignalChosen = 13;
constexpr uint32_t kLastOfferedType = 19;

// The rows a type uses in rows 4, 5 and 6.
enum class OptionalRow { kNone, kYList, kFreq, kMark, kOutliers };

// Index 0 to 2 stands for row 4 to 6, filled from the top without gaps: type 5 gives Freq in row 4
// and outliers in row 5. A type outside 1 to 19 leaves all three empty.
void RowsOfType(uint32_t type, OptionalRow rows[3]) {
  rows[0] = rows[1] = rows[2] = OptionalRow::kNone;
  if (type == 1 || type == 2) {
    rows[0] = OptionalRow::kYList, rows[1] = OptionalRow::kFreq, rows[2] = OptionalRow::kMark;
  } else if (type == 3) {
    rows[0] = OptionalRow::kMark;
  } else if (type == 4 || type == 7 || type == 8) {
    rows[0] = OptionalRow::kFreq;
  } else if (type == 5 || type == 6) {
    rows[0] = OptionalRow::kFreq, rows[1] = OptionalRow::kOutliers;
  } else if (type >= 9 && type <= 17) {
    rows[0] = OptionalRow::kYList, rows[1] = OptionalRow::kFreq;
  } else if (type == 18 || type == 19) {
    rows[0] = OptionalRow::kYList;
  }
}

// The Type combo box's position of a type: ModBox is MedBox with "Show
// Outliers" ticked, so the items after MedBox are one position lower.
int32_t TypePosition(uint32_t type) {
  // Types 5 and 6 share position 4, type 7 follows at 5 and type 19 ends at 17, the last of the 18
  // items. Unknown types select the first item.
  if (type >= 1 && type <= 5) return static_cast<int32_t>(type) - 1;
  if (type == 6) return 4;
  if (type >= 7 && type <= kLastOfferedType) return static_cast<int32_t>(type) - 2;
  return 0;
}

// The Type combo box: 18 items whose ids are the type numbers.
class StatGraphTypeComboBox : public CalcTextComboBox {
 public:
  StatGraphTypeComboBox(const PegRect& rect, uint32_t type) : CalcTextComboBox(rect, kStatGraphTypeId, 2) {
    for (uint16_t t = 1; t <= kLastOfferedType; ++t) {
      // ModBox gets no item of its own; it is reached through the outliers check box. Offering it
      // here would shift the positions that TypePosition computes.
      if (t == 6) continue;
      AddChildToEnd(new PegComboBoxItemPrompt(0, 0, shell::MessageTextOr(kFirstTypeMessage + t - 1), t,
                                              kTypeItemStyle, nullptr),
                    false);
    }
    SetScrollMode(kScrollVAuto);
    SelectPosition(TypePosition(type));
  }
};

// A list combo box that shows folders and selects the entry's list.
ListSelectComboBox* NewListCombo(const PegRect& rect, uint16_t id, bool withOne, const char* folder,
                                 const char* name) {
  auto* combo = new ListSelectComboBox(rect, 0, withOne, id, 0, nullptr);
  combo->Clear();
  combo->Fill(0, withOne, nullptr, folder, name, true);
  return combo;
}

// Returns 0 when there is no combo box or no selection. Item ids in the type and mark boxes start
// at 1, so callers can take 0 as "nothing chosen".
uint16_t SelectedItemId(PegThing* combo) {
  auto* box = dynamic_cast<PegComboBox*>(combo);
  PegThing* item = box != nullptr ? box->GetSelected() : nullptr;
  return item != nullptr ? item->id : 0;
}

std::string ComboText(PegThing* combo) {
  auto* box = dynamic_cast<PegComboBox*>(combo);
  const char* text = box != nullptr && box->Field() != nullptr ? box->Field()->DataGet() : nullptr;
  return Utf8FromCalcTextEscaped(text != nullptr ? text : "");
}

}  // namespace

// The entry is borrowed, not copied: the controls' changes go directly into it, so it must stay
// alive as long as the window is bound to it.
SetStatGraphWindow::SetStatGraphWindow(const PegRect& rect, uint32_t, StatSysEntry* entry)
    : PegWindow(rect, 1), entry_(entry) {
  const int16_t x = rect.left, y = rect.top;
  // Coordinates are relative to the window's corner. The bottom is cut off at the window's edge,
  // since a combo box's rectangle includes room for its opened list.
  auto at = [&](int16_t l, int16_t t, int16_t r, int16_t b) {
    return PegRect::Make(x + l, y + t, x + r, std::min<int16_t>(static_cast<int16_t>(y + b), rect.bottom));
  };
  AddChild(new PegPrompt(at(4, 0, 84, 30), shell::MessageTextOr(kDrawMessage), 0, kPromptStyle), false);
  on_ = new PegRadioButton(static_cast<int16_t>(x + 100), static_cast<int16_t>(y + 2), shell::MessageTextOr(kOnMessage),
                           kStatGraphOnId, kOptionStyle);
  off_ = new PegRadioButton(static_cast<int16_t>(x + 200), static_cast<int16_t>(y + 2),
                            shell::MessageTextOr(kOffMessage), kStatGraphOffId, kOptionStyle);
  AddChild(on_, false);
  AddChild(off_, false);
  (entry_->on != 0 ? on_ : off_)->SetSelected(true);
  AddChild(new PegPrompt(at(4, 31, 84, 61), shell::MessageTextOr(kTypeMessage), 0, kPromptStyle), false);
  type_ = new StatGraphTypeComboBox(at(100, 32, 280, 182), entry_->graphType);
  AddChild(new PegPrompt(at(4, 60, 84, 90), shell::MessageTextOr(kXListMessage), 0, kPromptStyle), false);
  BuildXList();
  // The type box is not yet a child of the window here, so the focus step at the end of
  // ShowRowsForType is skipped during construction.
  ShowRowsForType(entry_->graphType);
  // Last, so that its list opens over the rows below.
  AddChild(type_, false);
}

SetStatGraphWindow::~SetStatGraphWindow() = default;

// Rows are 30 apart: row 4 starts at 90, row 5 at 120, row 6 at 150. A prompt fills its row, while
// a control starts 2 lower and reaches 150 further down for its list, cut off at the window's
// bottom.
PegRect SetStatGraphWindow::Row(int32_t row, bool control) const {
  const int16_t top = static_cast<int16_t>(90 + 30 * (row - 4));
  const int16_t x = outer.left, y = outer.top;
  if (!control) return PegRect::Make(x + 4, y + top, x + 84, std::min<int16_t>(static_cast<int16_t>(y + top + 30), outer.bottom));
  return PegRect::Make(x + 100, y + top + 2, x + 280, std::min<int16_t>(static_cast<int16_t>(y + top + 152), outer.bottom));
}

// Also called by Rebind, where the combo box of the former entry exists and has to be destroyed
// before its replacement is added.
void SetStatGraphWindow::BuildXList() {
  if (xList_ != nullptr) Destroy(xList_, false);
  const int16_t x = outer.left, y = outer.top;
  xList_ = NewListCombo(PegRect::Make(x + 100, y + 62, x + 280, std::min<int16_t>(static_cast<int16_t>(y + 212), outer.bottom)),
                        kStatGraphXListId, false, entry_->xFolder, entry_->xName);
  AddChild(xList_, false);
}

// Takes the pointer by reference so that it is null afterwards and a second call does nothing.
void SetStatGraphWindow::DestroyOptional(PegThing*& thing) {
  if (thing != nullptr) Destroy(thing, false);
  thing = nullptr;
}

void SetStatGraphWindow::DestroyOptionalRows() {
  PegThing* things[] = {yListPrompt_, yList_, freqPrompt_, freq_, markPrompt_, mark_, outliers_};
  for (PegThing*& thing : things) DestroyOptional(thing);
  // The array holds copies of the members, so the nulls set by DestroyOptional never reach them.
  // Without these assignments the members would point to deleted objects, and the next call would
  // destroy them again.
  yListPrompt_ = freqPrompt_ = markPrompt_ = nullptr;
  yList_ = freq_ = mark_ = nullptr;
  outliers_ = nullptr;
}

// Rebuilds the rows below the x list from the bound entry, without changing the entry. Callers
// pass the type separately because the type box shows the new rows before it stores the type.
void SetStatGraphWindow::ShowRowsForType(uint32_t type) {
  DrawBracket bracket(this);
  // Every row is built anew: the old objects go first.
  DestroyOptionalRows();
  OptionalRow rows[3];
  RowsOfType(type, rows);
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t row = 4 + i;
    switch (rows[i]) {
      case OptionalRow::kNone: break;
      case OptionalRow::kYList:
        yListPrompt_ = new PegPrompt(Row(row, false), shell::MessageTextOr(kYListMessage), 0, kPromptStyle);
        yList_ = NewListCombo(Row(row, true), kStatGraphYListId, false, entry_->yFolder, entry_->yName);
        break;
      case OptionalRow::kFreq:
        freqPrompt_ = new PegPrompt(Row(row, false), shell::MessageTextOr(kFreqMessage), 0, kPromptStyle);
        freq_ = NewListCombo(Row(row, true), kStatGraphFreqId, true, entry_->fFolder, entry_->fName);
        break;
      case OptionalRow::kMark:
        markPrompt_ = new PegPrompt(Row(row, false), shell::MessageTextOr(kMarkMessage), 0, kPromptStyle);
        mark_ = new MarkSelectComboBox(Row(row, true), entry_->mark, kStatGraphMarkId);
        break;
      case OptionalRow::kOutliers: {
        const PegRect r = Row(row, false);
        outliers_ = new PegCheckBox(r.left, r.top, shell::MessageTextOr(kOutliersMessage), kStatGraphOutliersId,
                                    kOptionStyle);
        // The tick comes from the type alone, so MedBox and ModBox show the same rows and differ
        // only here.
        outliers_->SetChecked(type == kStatGraphModBox);
        break;
      }
    }
  }
  // Lower rows first, so that a row's list opens over the rows below it.
  PegThing* order[] = {outliers_, mark_, markPrompt_, freq_, freqPrompt_, yList_, yListPrompt_};
  for (PegThing* thing : order)
    if (thing != nullptr) AddChild(thing, false);
  // The control that had the focus may just have been destroyed with its row, so the focus goes to
  // the type box, which survives the rebuild.
  if (type_ != nullptr && type_->parent == this)
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(type_);
}

void SetStatGraphWindow::Rebind(StatSysEntry* entry) {
  // Pending messages are handled while entry_ is still the old one. A choice still queued from the
  // page being left would otherwise be written into the new page's entry.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  entry_ = entry;
  on_->SetSelected(entry_->on != 0);
  off_->SetSelected(entry_->on == 0);
  type_->SelectPosition(TypePosition(entry_->graphType));
  BuildXList();
  DestroyOptionalRows();
  ShowRowsForType(entry_->graphType);
}

// Stores the selection into the entry's two nine-byte fields. When GetSelectedList returns true,
// or the names are not those of a list variable, both are stored as empty strings, so the entry
// never keeps the name of something that is no list.
void SetStatGraphWindow::StoreSelectedList(ListSelectComboBox* combo, char folder[9], char name[9]) {
  char f[9] = "", n[9] = "";
  const bool one = combo->GetSelectedList(f, n);
  if (one || !IsListVariable(f, n)) f[0] = n[0] = 0;
  std::memcpy(folder, f, 9);
  std::memcpy(name, n, 9);
}

int32_t SetStatGraphWindow::HandleMessage(const PegMessage& message) {
  uint16_t id = 0;
  uint8_t signal = 0;
  // Messages that do not split into a control id and a signal, and signals not handled below, go
  // to the base class.
  if (PegSignalSplit(static_cast<int16_t>(message.type), id, signal) == 0) return PegWindow::HandleMessage(message);
  if (id == kStatGraphTypeId && signal == kSignalChosen) {
    const uint16_t type = SelectedItemId(type_);
    {
      DrawBracket bracket(this);
      ShowRowsForType(type);
      Invalidate();
      Draw();
    }
    // With nothing selected the id is 0 and the entry keeps its type. Choosing MedBox stores type
    // 5 and rebuilds the check box unticked, even if the entry was ModBox before.
    if (type >= 1 && type <= kLastOfferedType) entry_->graphType = type;
    return 0;
  }
  if (signal == kSignalChosen && (id == kStatGraphXListId || id == kStatGraphYListId || id == kStatGraphFreqId)) {
    if (id == kStatGraphXListId) StoreSelectedList(xList_, entry_->xFolder, entry_->xName);
    // The member is null when the current type has no such row. The cast holds because both
    // members are only ever set from NewListCombo.
    if (id == kStatGraphYListId && yList_ != nullptr)
      StoreSelectedList(static_cast<ListSelectComboBox*>(yList_), entry_->yFolder, entry_->yName);
    if (id == kStatGraphFreqId && freq_ != nullptr)
      StoreSelectedList(static_cast<ListSelectComboBox*>(freq_), entry_->fFolder, entry_->fName);
    return 0;
  }
  if (id == kStatGraphMarkId && signal == kSignalChosen) {
    // A missing mark box or an empty selection gives 0, which is not stored, so the entry keeps
    // its former mark.
    if (const uint16_t mark = SelectedItemId(mark_)) entry_->mark = mark;
    return 0;
  }
  if (id == kStatGraphOutliersId && (signal == kSignalTicked || signal == kSignalUnticked)) {
    // The check box has no field of its own in the entry: ticking it changes the graph type to
    // ModBox and unticking it back to MedBox. The rows are the same for both, so nothing is
    // rebuilt.
    entry_->graphType = signal == kSignalTicked ? kStatGraphModBox : kStatGraphMedBox;
    return 0;
  }
  if (id == kStatGraphOnId || id == kStatGraphOffId) {
    // 1000 is a closing id of dialogs: the radio buttons' signals stop here.
    if (signal == kSignalSelected) entry_->on = id == kStatGraphOnId ? 1 : 0;
    return 0;
  }
  return PegWindow::HandleMessage(message);
}

// Writes the controls' present state as text, one line each: the two radio buttons, the type, the
// x list, then the optional rows that exist.
void SetStatGraphWindow::Dump(std::FILE* out) const {
  std::fprintf(out, "radio %u %s\n", kStatGraphOnId, on_->IsSelected() ? "on" : "off");
  std::fprintf(out, "radio %u %s\n", kStatGraphOffId, off_->IsSelected() ? "on" : "off");
  std::fprintf(out, "combo %u %s\n", kStatGraphTypeId, ComboText(type_).c_str());
  std::fprintf(out, "combo %u %s\n", kStatGraphXListId, ComboText(xList_).c_str());
  // The optional rows from row 4 down, by where they stand.
  struct Shown {
    int16_t top;
    const char* kind;
    PegThing* thing;
  };
  std::vector<Shown> rows;
  if (yList_ != nullptr) rows.push_back({yList_->outer.top, "ylist", yList_});
  if (freq_ != nullptr) rows.push_back({freq_->outer.top, "freq", freq_});
  if (mark_ != nullptr) rows.push_back({mark_->outer.top, "mark", mark_});
  // Combo boxes stand 2 below their row's top and the check box at the top itself, so 2 is added
  // to compare like with like: for MedBox, Freq at 92 and outliers at 122, relative to the window.
  if (outliers_ != nullptr) rows.push_back({static_cast<int16_t>(outliers_->outer.top + 2), "outliers", outliers_});
  std::sort(rows.begin(), rows.end(), [](const Shown& a, const Shown& b) { return a.top < b.top; });
  int32_t row = 4;
  for (const Shown& r : rows) {
    if (r.thing == outliers_) {
      std::fprintf(out, "row %d check %u %s\n", row++, kStatGraphOutliersId, outliers_->IsChecked() ? "on" : "off");
    } else {
      std::fprintf(out, "row %d combo %u %s\n", row++, r.thing->id, ComboText(r.thing).c_str());
    }
  }
}

SetStatGraphs::SetStatGraphs(int32_t, int32_t)
    : QVDialog(QVDialogSize{2, 0}, shell::MessageTextOr(kTitleMessage), nullptr, 0x21, 0) {
  // Entries are indexed from 0 here but loaded and saved under numbers from 1, as the tabs show
  // them.
  for (int32_t k = 0; k < kStatGraphPageCount; ++k) entries_[k].Load(static_cast<uint32_t>(k + 1));
  const PegRect& c = client;
  notebook_ = new PegResizableNotebook(PegRect::Make(c.left + 4, c.top + 2, c.right - 4, c.bottom - 46),
                                       kNotebookStyle, kStatGraphPageCount, kNotebookFlags);
  notebook_->id = kSetStatGraphsNotebookId;
  for (uint8_t page = 0; page < kStatGraphPageCount; ++page) {
    char tab[4];
    std::snprintf(tab, sizeof tab, "%d", page + 1);
    notebook_->SetTabText(page, tab);
  }
  // Only the first page gets a client now; the others receive this same window when they are
  // turned to.
  page_ = new SetStatGraphWindow(PegRect::Make(c.left + 5, c.top + 29, c.right - 5, c.bottom - 47), 0, &entries_[0]);
  notebook_->SetPageClient(0, page_);
  AddChild(notebook_, false);
  AddChild(new PegTextButton(PegRect::Make(c.left + 5, c.bottom - 40, c.left + 102, c.bottom - 6),
                             shell::MessageTextOr(kSetMessage), kSetStatGraphsSetId, 0x8080, 0xFFFF),
           false);
  AddChild(new PegTextButton(PegRect::Make(c.right - 100, c.bottom - 40, c.right - 3, c.bottom - 6),
                             shell::MessageTextOr(kCancelMessage), kSetStatGraphsCancelId, 0x8080, 0xFFFF),
           false);
}

// The notebook deletes the page window with its pages.
SetStatGraphs::~SetStatGraphs() = default;

int32_t SetStatGraphs::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kSetStatGraphsNotebookId, kSignalClicked)) {
    DrawBracket bracket(this);
    // Off the old page without being deleted: the notebook has already
    // turned, so the window is taken out of its children here.
    if (page_->parent == notebook_) notebook_->RemoveChild(page_, false);
    // pageIndex_ still names the page being left, so its client must be removed before the index
    // is updated. The window is then attached to the new page and rebound before it is shown, so
    // that the old entry's values do not appear there.
    notebook_->RemovePageClient(pageIndex_);
    pageIndex_ = notebook_->CurrentPage();
    notebook_->SetPageClient(pageIndex_, page_);
    page_->Rebind(&entries_[pageIndex_]);
    notebook_->ShowCurrentClient(true);
    return 0;
  }
  if (message.type == PegSignalType(kSetStatGraphsSetId, kSignalClicked)) {
    // All entries are saved, not just the visible page's, because edits on pages turned away from
    // live only in entries_. The click then goes on to the base class.
    for (int32_t k = 0; k < kStatGraphPageCount; ++k) entries_[k].Save(static_cast<uint32_t>(k + 1));
  }
  return QVDialog::HandleMessage(message);
}

uint16_t RunSetStatGraphsDialog(int32_t a, int32_t b) {
  // Without a presentation manager the answer is that of Cancel, and no entry is loaded or saved.
  if (PegGetPresentationManager() == nullptr) return kSetStatGraphsCancelId;
  auto* dialog = new SetStatGraphs(a, b);
  const uint16_t result = dialog->ExecuteModal(true, false);
  delete dialog;
  return result;
}

void RunSetStatGraphs() { RunSetStatGraphsDialog(3, 3); }

bool DumpSetStatGraphs(PegThing* window, std::FILE* out) {
  // A null window or one of another class fails the cast, and false is returned with nothing
  // written.
  auto* dialog = dynamic_cast<SetStatGraphs*>(window);
  if (dialog == nullptr) return false;
  std::fprintf(out, "dialog %s\n", Utf8FromCalcTextEscaped(shell::MessageTextOr(kTitleMessage)).c_str());
  // The page is printed counting from 1, matching its tab.
  std::fprintf(out, "page %u\n", dialog->PageIndex() + 1u);
  dialog->Page()->Dump(out);
  return true;
}
