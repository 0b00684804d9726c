// "Set StatGraphs": the setup of StatGraph1 to StatGraph9 on nine notebook
// pages. One page window moves from page to page and edits that page's
// entry in memory; "Set" writes all nine entries of "STATSYS", "Cancel"
// none.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/dialogs/qv_dialog.h"
#include "guikit/core/peg_window.h"
#include "statistics/app/stat_records.h"

class CalcTextComboBox;
class ListSelectComboBox;
class MarkSelectComboBox;
class PegCheckBox;
class PegNotebook;
class PegPrompt;
class PegRadioButton;

inline constexpr uint16_t kSetStatGraphsNotebookId = 100;
inline constexpr uint16_t kSetStatGraphsSetId = 1002;
inline constexpr uint16_t kSetStatGraphsCancelId = 1003;
// The page's controls.
inline constexpr uint16_t kStatGraphOnId = 1000, kStatGraphOffId = 1001;
inline constexpr uint16_t kStatGraphTypeId = 100, kStatGraphXListId = 101, kStatGraphYListId = 102;
inline constexpr uint16_t kStatGraphFreqId = 103, kStatGraphMarkId = 104, kStatGraphOutliersId = 105;
inline constexpr int kStatGraphPageCount = 9;

// The page of one entry: Draw, Type and XList, then the rows the type uses
// (YList, Freq, Mark, Show Outliers) in rows 4 to 6.
class SetStatGraphWindow : public PegWindow {
 public:
  SetStatGraphWindow(const PegRect& rect, uint32_t unused, StatSysEntry* entry);
  ~SetStatGraphWindow() override;
  int32_t HandleMessage(const PegMessage& message) override;
  // Removes the rows the type does not use and builds anew those it uses.
  void ShowRowsForType(uint32_t type);
  // Shows another entry in the same window.
  void Rebind(StatSysEntry* entry);

  StatSysEntry* Entry() const { return entry_; }
  // The optional rows' objects (null when not shown).
  PegThing* YListCombo() const { return yList_; }
  PegThing* FreqCombo() const { return freq_; }
  PegThing* MarkCombo() const { return mark_; }
  PegCheckBox* OutliersBox() const { return outliers_; }
  // The dump's lines of the page: radio buttons, combo boxes, check box.
  void Dump(std::FILE* out) const;

 private:
  PegRect Row(int32_t row, bool control) const;
  void DestroyOptional(PegThing*& thing);
  void DestroyOptionalRows();
  void BuildXList();
  void StoreSelectedList(ListSelectComboBox* combo, char folder[9], char name[9]);

  StatSysEntry* entry_;
  PegRadioButton* on_ = nullptr;
  PegRadioButton* off_ = nullptr;
  CalcTextComboBox* type_ = nullptr;
  ListSelectComboBox* xList_ = nullptr;
  PegPrompt* yListPrompt_ = nullptr;
  PegThing* yList_ = nullptr;
  PegPrompt* freqPrompt_ = nullptr;
  PegThing* freq_ = nullptr;
  PegPrompt* markPrompt_ = nullptr;
  PegThing* mark_ = nullptr;
  PegCheckBox* outliers_ = nullptr;
};

class SetStatGraphs : public QVDialog {
 public:
  // The two words are not used (callers pass 3 and 3).
  SetStatGraphs(int32_t a, int32_t b);
  ~SetStatGraphs() override;
  int32_t HandleMessage(const PegMessage& message) override;

  SetStatGraphWindow* Page() const { return page_; }
  uint8_t PageIndex() const { return pageIndex_; }
  PegNotebook* Notebook() const { return notebook_; }
  const StatSysEntry& EntryOf(int32_t page) const { return entries_[page]; }

 private:
  StatSysEntry entries_[kStatGraphPageCount];
  PegNotebook* notebook_ = nullptr;
  SetStatGraphWindow* page_ = nullptr;
  uint8_t pageIndex_ = 0;
};

// Runs the dialog modally: 1002 when "Set" wrote the entries, else the
// closing button (1003 when no screen is running).
uint16_t RunSetStatGraphsDialog(int32_t a, int32_t b);
// The list editor's Setting command.
void RunSetStatGraphs();
// The dialog's dump: "dialog Set StatGraphs", "page N", then the page's
// lines; false for another window.
bool DumpSetStatGraphs(PegThing* window, std::FILE* out);
