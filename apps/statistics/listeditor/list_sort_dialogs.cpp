/*
 * Asks how many lists to sort and which ones, then hands them to the statistics engine, the first
 * as the sort key and the rest to be carried along. RunSortDialog runs SortMessageWindow modally;
 * its OK runs one SortSubWindow after another, and these write their choices straight into the
 * first dialog's fields. A choice is checked before the next page opens, and sorting starts only
 * after the last page, so a cancel or a rejected list midway sorts nothing. The outcome stays in
 * lastCode_, which RunSortDialog reads before it deletes the dialog.
 */
#include "apps/statistics/listeditor/list_sort_dialogs.h"

#include <string>
#include <vector>

#include "apps/statistics/calc/calc_text_combo_box.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/text_box.h"
#include "mathml/unicode_converter.h"
#include "statistics/app/list_variables.h"
#include "statistics/descriptive/sort_lists.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "guikit/core/kit_globals.h"

namespace {

constexpr uint16_t kSortTextStyle = 0x441;

// page counts from 0 and must stay below 6, the size of the table. With count 1 there is no base
// list to tell from others, so the single page has its own wording.
const char* SortPageFallback(int count, int page) {
  static const char* const kPages[] = {"Select Base List",   "Select Second List", "Select Third List",
                                       "Select Fourth List", "Select Fifth List",  "Select Sixth List"};
  return count == 1 ? "Select List Name" : kPages[page];
}

// Only 541 falls back to the ascending text; any other id gets the descending one.
const char* SortTitle(uint16_t titleId) {
  return shell::MessageTextOr(titleId, titleId == 541 ? "Sort(Ascending)" : "Sort(Descending)");
}

// The text box above the combo and the OK and Cancel buttons of both pages.
void AddSortTextAndButtons(QVDialog* dialog, int16_t right, const char* text) {
  const PegRect& c = dialog->client;
  auto* box = new PegTextBox(PegRect::Make(c.left + 5, c.top + 6, right, c.top + 32), 0, kSortTextStyle, text, 1000);
  box->MakeOwnCopy();
  dialog->AddChild(box, false);
  // The button row starts at c.bottom - 40, just below the combo boxes, which both dialogs end at
  // c.bottom - 41; the two offsets have to change together.
  dialog->AddChild(new PegTextButton(PegRect::Make(c.left + 5, c.bottom - 40, c.left + 101, c.bottom - 6),
                                     shell::MessageTextOr(93, "OK"), kSortOkId, 0x8080, 0x633F),
                   false);
  dialog->AddChild(new PegTextButton(PegRect::Make(c.right - 100, c.bottom - 40, c.right - 4, c.bottom - 6),
                                     shell::MessageTextOr(94, "Cancel"), kSortCancelId, 0x8080, 0x633F),
                   false);
}

// A modal dialog started from a button: the pen the button held is let go
// first, then the dialog runs centred; its end code.
uint16_t RunNestedModal(QVDialog* dialog) {
  PegPresentationManager* manager = PegGetPresentationManager();
  // The caller hands the dialog over: with no manager to run it, it is deleted here and the caller
  // sees an ordinary cancel.
  if (manager == nullptr) {
    delete dialog;
    return kSortCancelId;
  }
  while (manager->CaptureCount() > 0) manager->ReleasePointer(manager->CaptureTop());
  manager->CenterChild(dialog);
  return dialog->ExecuteModal(false, true);
}

}  // namespace

SortMessageWindow::SortMessageWindow(bool ascending, uint16_t titleId)
    : QVDialog(QVDialogSize{1, 0}, SortTitle(titleId), nullptr, 0, 0), ascending_(ascending), titleId_(titleId) {
  const PegRect& c = client;
  AddSortTextAndButtons(this, static_cast<int16_t>(c.left + 230), shell::MessageTextOr(574, "How Many Lists?"));
  // RunPages takes the selected index plus one as the count, so the items must run from 1 to
  // kSortMaxLists without a gap.
  count_ = new CalcTextComboBox(PegRect::Make(c.left + 3, c.top + 54, c.right - 3, c.bottom - 41), kSortCountComboId,
                                {"1", "2", "3", "4", "5", "6"}, 0);
  AddChild(count_, false);
}

int32_t SortMessageWindow::HandleMessage(const PegMessage& message) {
  uint16_t id = 0;
  uint8_t signal = 0;
  // The combo box's items (ids 1 to 6) signal too; they end nothing.
  if (PegSignalSplit(static_cast<int16_t>(message.type), id, signal) != 0 && id >= 1 && id <= kSortMaxLists) return 0;
  if (message.type == PegSignalType(kSortOkId, kSignalClicked)) {
    // The dialog leaves the screen while its pages run.
    if (PegPresentationManager* manager = PegGetPresentationManager(); manager != nullptr && parent != nullptr)
      manager->RemoveChild(this, false);
    // This returns only once the pages and the sort are over. The base class gets the OK
    // afterwards, so lastCode_ is settled by the time RunSortDialog reads it.
    RunPages();
  }
  return QVDialog::HandleMessage(message);
}

void SortMessageWindow::RunPages() {
  const int count = count_->GetSelectedIndex() + 1;
  // An index of -1 gives count 0 and ends here with lastCode_ untouched; on a first run that is
  // still -1, the same as a cancel.
  if (count < 1 || count > kSortMaxLists) return;
  chosenCount_ = 0;
  chosenIds_[0] = 0;
  // -1 tells CheckSortList that page 0 picks the base list; from page 1 on the base length is
  // known and has to be matched.
  int32_t baseLength = -1;
  for (int page = 0; page < count; ++page) {
    SortListName& list = lists_[page];
    uint16_t itemId = 0;
    // The page writes its result into lists_[page] and itemId while it handles OK, so nothing
    // needs to be read from sub after its loop has ended.
    auto* sub = new SortSubWindow(titleId_, count, page, chosenIds_, list.folder, list.name, &itemId);
    if (RunNestedModal(sub) != kSortOkId) {
      lastCode_ = -1;
      return;
    }
    const int32_t code = CheckSortList(list.folder, list.name, baseLength);
    // A rejected list ends the whole run instead of showing the page again; the user has to start
    // over from the command.
    if (code != 0) {
      lastCode_ = code;
      shell::ShowErrorBox(code, 0);
      return;
    }
    if (page == 0) baseLength = ListLength(list.folder, list.name);
    chosenIds_[chosenCount_++] = itemId;
    // The ids are closed with a 0, for which chosenIds_ has one slot more than kSortMaxLists.
    // After items 4 and 7 it holds 4, 7, 0, and the third page receives that.
    chosenIds_[chosenCount_] = 0;
  }
  lastCode_ = SortChosenLists(ascending_, lists_, count);
  if (lastCode_ != 0) shell::ShowErrorBox(lastCode_, 0);
}

// The three output pointers are stored as they are, so what they point to must outlive the dialog.
// They are written on OK only; a cancel leaves them unchanged.
SortSubWindow::SortSubWindow(uint16_t titleId, int count, int page, const uint16_t* chosenIds, char* outFolder,
                             char* outName, uint16_t* outItemId)
    : QVDialog(QVDialogSize{1, 0}, SortTitle(titleId), nullptr, 0, 0),
      titleId_(titleId),
      page_(page),
      outFolder_(outFolder),
      outName_(outName),
      outItemId_(outItemId) {
  const PegRect& c = client;
  // Page 2 of a longer run uses message 578, with "Select Third List" as its fallback; 575 serves
  // the run with a single list.
  const int32_t message = count == 1 ? 575 : 576 + page;
  AddSortTextAndButtons(this, static_cast<int16_t>(c.right - 3), shell::MessageTextOr(message, SortPageFallback(count, page)));
  lists_ = new ListSelectComboBox(PegRect::Make(c.left + 3, c.top + 54, c.right - 3, c.bottom - 41), 0, false,
                                  kSortListComboId, 0, page == 0 ? nullptr : chosenIds);
  AddChild(lists_, false);
}

int32_t SortSubWindow::HandleMessage(const PegMessage& message) {
  uint16_t id = 0;
  uint8_t signal = 0;
  // Signals with ids below 1002, such as those of list items, stop here. OK, Cancel and the combo
  // box itself (2401) lie above that limit and go on.
  if (PegSignalSplit(static_cast<int16_t>(message.type), id, signal) != 0 && id < kSortOkId) return 0;
  if (message.type == PegSignalType(kSortOkId, kSignalClicked)) {
    lists_->GetSelectedList(outFolder_, outName_);
    PegThing* item = lists_->GetSelected();
    *outItemId_ = item != nullptr ? item->id : 0;
  }
  return QVDialog::HandleMessage(message);
}

// The lock is tested first, so a locked list reports 47 even when it is also empty. With a base of
// 5 elements, a list of 4 gives 9.
int32_t CheckSortList(const char* folder, const char* name, int32_t baseLength) {
  if (IsListLocked(folder, name)) return 47;
  const int32_t length = ListLength(folder, name);
  if (length <= 0) return 9;
  if (baseLength >= 0 && length != baseLength) return 9;
  return 0;
}

int32_t SortChosenLists(bool ascending, const SortListName* lists, int count) {
  if (count < 1 || count > kSortMaxLists) return 9;
  StatListRef carried[kSortMaxLists];
  // Shifts the lists down by one, since lists[0] is the key: for count 3, lists[1] and lists[2]
  // land in carried[0] and carried[1]. For count 1 nothing is carried and k is 0.
  for (int i = 1; i < count; ++i) carried[i - 1] = StatListRef{lists[i].folder, lists[i].name};
  const StatListRef key{lists[0].folder, lists[0].name};
  shell::BusyBegin();
  const uint32_t k = static_cast<uint32_t>(count - 1);
  const uint16_t code =
      ascending ? StatSortListsAscending(k, key, carried) : StatSortListsDescending(k, key, carried);
  shell::IdleNotify();
  return code;
}

int32_t RunSortDialog(bool ascending) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return -1;
  auto* dialog = new SortMessageWindow(ascending, ascending ? 541 : 542);
  manager->CenterChild(dialog);
  // Kept past its modal loop for its code.
  const uint16_t end = dialog->ExecuteModal(true, false);
  // An OK can still yield -1, when one of the pages was cancelled. The code has to be fetched
  // before the delete.
  const int32_t code = end == kSortOkId ? dialog->LastCode() : -1;
  delete dialog;
  return code;
}

bool DumpSortDialog(PegThing* window, std::FILE* out) {
  auto* first = dynamic_cast<SortMessageWindow*>(window);
  auto* page = dynamic_cast<SortSubWindow*>(window);
  if (first == nullptr && page == nullptr) return false;
  auto* dialog = static_cast<QVDialog*>(window);
  std::fprintf(out, "dialog %s\n", Utf8FromCalcText(SortTitle(first != nullptr ? first->TitleId() : page->TitleId())).c_str());
  // Children are kept front to back: the dump lists them as added.
  std::vector<PegThing*> children;
  // Inserting at the front reverses the sibling chain, which brings back the order of the AddChild
  // calls; the title bar is left out.
  for (PegThing* c = dialog->first_child; c != nullptr; c = c->next)
    if (c != dialog->TitleBar()) children.insert(children.begin(), c);
  for (PegThing* c : children) {
    if (auto* box = dynamic_cast<PegTextBox*>(c)) {
      std::fprintf(out, "text %s\n", Utf8FromCalcText(box->DataGet() != nullptr ? box->DataGet() : "").c_str());
    } else if (auto* combo = dynamic_cast<PegComboBox*>(c)) {
      std::fprintf(out, "combo %u %s\n", c->id,
                   Utf8FromCalcText(combo->Field() != nullptr && combo->Field()->DataGet() != nullptr
                                        ? combo->Field()->DataGet()
                                        : "")
                       .c_str());
      for (PegThing* item = combo->first_child; item != nullptr; item = item->next) {
        // The combo box has other children besides its items, and these are skipped. Items are
        // written in chain order, without the reversal used above.
        if (!PegList::IsItem(item)) continue;
        auto* prompt = dynamic_cast<PegPrompt*>(item);
        if (prompt != nullptr && prompt->DataGet() != nullptr)
          std::fprintf(out, "item %u %s\n", item->id, Utf8FromCalcText(prompt->DataGet()).c_str());
      }
    }
  }
  return true;
}
