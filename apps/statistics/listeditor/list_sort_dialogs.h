// The list editor's Sort commands: "How Many Lists?" (one to six), then one
// page per list choosing the base list and the lists carried along with it;
// the statistics engine orders the base list and permutes the others the
// same way.
#pragma once

#include <cstdint>
#include <cstdio>

#include "apps/statistics/calc/list_select_combo_box.h"
#include "framework/dialogs/qv_dialog.h"

inline constexpr uint16_t kSortCountComboId = 2400;
inline constexpr uint16_t kSortListComboId = 2401;
inline constexpr uint16_t kSortOkId = 1002;
inline constexpr uint16_t kSortCancelId = 1003;
inline constexpr int kSortMaxLists = 6;

// One list chosen for the sort.
struct SortListName {
  char folder[9] = {};
  char name[9] = {};
};

// The count of lists, then the pages.
class SortMessageWindow : public QVDialog {
 public:
  SortMessageWindow(bool ascending, uint16_t titleId);
  int32_t HandleMessage(const PegMessage& message) override;
  uint16_t TitleId() const { return titleId_; }
  // 0, the error code of the last run, or -1 when a page was cancelled.
  int32_t LastCode() const { return lastCode_; }

 private:
  // The pages and the sort after OK.
  void RunPages();

  bool ascending_;
  uint16_t titleId_;
  PegComboBox* count_ = nullptr;
  uint16_t chosenIds_[kSortMaxLists + 1] = {};
  int chosenCount_ = 0;
  SortListName lists_[kSortMaxLists];
  int32_t lastCode_ = -1;
};

// Page `page` of `count`: which list. OK writes the chosen list and its
// item id to the caller's places.
class SortSubWindow : public QVDialog {
 public:
  SortSubWindow(uint16_t titleId, int count, int page, const uint16_t* chosenIds, char* outFolder, char* outName,
                uint16_t* outItemId);
  int32_t HandleMessage(const PegMessage& message) override;
  uint16_t TitleId() const { return titleId_; }
  int Page() const { return page_; }
  ListSelectComboBox* Lists() { return lists_; }

 private:
  uint16_t titleId_;
  int page_;
  ListSelectComboBox* lists_ = nullptr;
  char* outFolder_;
  char* outName_;
  uint16_t* outItemId_;
};

// 0 when folder\name may take part in a sort whose base list has
// baseLength elements (-1: it is the base list): 47 locked, 9 empty or of
// another length.
int32_t CheckSortList(const char* folder, const char* name, int32_t baseLength);
// Sorts lists[0] and carries lists[1 .. count-1] in the busy state: 0 or
// the engine's code (nothing changed then).
int32_t SortChosenLists(bool ascending, const SortListName* lists, int count);
// The Sort command, ascending or descending: the dialogs run modally and
// an error is shown. 0, the error code, or -1 when the user cancelled.
int32_t RunSortDialog(bool ascending);

// The dump of a sort dialog on top; false for another window.
bool DumpSortDialog(PegThing* window, std::FILE* out);
