/*
 * Runs the modal window that lists the folders of main memory, with menu commands on them, INPUT
 * of a folder's name, and a second form that exports folders to flash storage. Check, current and
 * search marks live in the folder entries of main memory, not in the window: a signal handler
 * changes a mark there, then RefreshLines rebuilds folderTable_ and copies it into the visible
 * lines. HandleMessage tries keys first, then line signals, then buttons and menu commands.
 * Commands read their targets back from the marks, so they need no selection passed in, but must
 * collect them before a box takes the focus and clears the current mark.
 */
#include "apps/storage/variables/variable_manager.h"

#include <cstring>
#include <string>

#include "apps/storage/flash_file_dialog.h"
#include "apps/storage/storage_name_dialogs.h"
#include "apps/storage/storage_texts.h"
#include "apps/storage/variables/variable_texts.h"
#include "apps/storage/variables/test_data.h"
#include "apps/storage/variables/val_line_keys.h"
#include "apps/storage/variables/variable_display.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/file_list/val_line_control.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/title_bar.h"
#include "mathml/unicode_converter.h"
#include "platform/break_poll.h"
#include "platform/host_display.h"
#include "storage/flash/formats/exchange_file.h"
#include "storage/flash/screens/progress_popup.h"
#include "storage/memory/main_memory.h"
#include "system/folder_marks.h"
#include "system/input_popup.h"
#include "system/messages.h"

namespace {

constexpr int32_t kMsgCurrentPrompt = 182;
constexpr int32_t kMsgDeleteFolders = 184;
constexpr int32_t kMsgNotEmpty = 381;
constexpr int32_t kMsgCurrentFolder = 121;
constexpr int32_t kMsgVariablePrompt = 153;
constexpr int32_t kErrorNoMemory = 4;
constexpr uint16_t kLineHeight = 24;
// Bit of the folder entry's kReserved byte that says the last search found the variable there.
// SetSearchHits writes it and RefreshLines tests it in the second flag byte of a table record.
constexpr uint8_t kSearchHitBit = 0x01;

// Each menu table ends with the entry whose text number is -1. An entry with command 0 carries a
// submenu instead, and the other command numbers come back as clicked signals in HandleMessage's
// switch.
const PegMenuDescription kAllMenu[] = {
    {nullptr, kMsgDeselectAll, kVarCmdDeselectAll, kMenuEnabled, nullptr},
    {nullptr, kMsgSelectAll, kVarCmdSelectAll, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kViewMenu[] = {
    {nullptr, kMsgLibraryView, kVarCmdLibrary, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kEditMenu[] = {
    {nullptr, kMsgCreateFolder, kVarCmdCreateFolder, kMenuEnabled, nullptr},
    {nullptr, kMsgUnlock, kVarCmdUnlock, kMenuEnabled, nullptr},
    {nullptr, kMsgLock, kVarCmdLock, kMenuEnabled, nullptr},
    {nullptr, kMsgRename, kVarCmdRename, kMenuEnabled, nullptr},
    {nullptr, kMsgDelete, kVarCmdDelete, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kFirstFormBar[] = {
    {nullptr, kMsgSearch, kVarCmdSearch, kMenuEnabled, nullptr},
    {nullptr, kMsgAll, 0, kMenuEnabled, kAllMenu},
    {nullptr, kMsgView, 0, kMenuEnabled, kViewMenu},
    {nullptr, kMsgEdit, 0, kMenuEnabled, kEditMenu},
    {nullptr, -1, 0, 0, nullptr},
};
// The export form leaves out the Edit menu, so creating, locking, renaming and deleting folders
// are not offered while choosing what to export.
const PegMenuDescription kExportFormBar[] = {
    {nullptr, kMsgSearch, kVarCmdSearch, kMenuEnabled, nullptr},
    {nullptr, kMsgAll, 0, kMenuEnabled, kAllMenu},
    {nullptr, kMsgView, 0, kMenuEnabled, kViewMenu},
    {nullptr, -1, 0, 0, nullptr},
};

// The count that CountCheckedFolders returns is dropped here; what matters is the name it fills
// in. The result is empty when no folder carries the current mark, and callers test for that.
std::string CurrentMarkedFolder() {
  char name[9] = {};
  VariableManagerMain::CountCheckedFolders(name);
  return name;
}

// The folders a command applies to: the checked ones, else the current one.
std::vector<std::string> TargetFolders() {
  std::vector<std::string> out;
  std::vector<shell::FolderRecord> table(shell::kFolderTableRecords);
  // The user table is asked for whatever showHidden_ says, so the rows on screen and the folders a
  // command reaches can differ.
  const uint32_t n = shell::BuildFolderTable(table.data(), shell::kFolderTableUser);
  for (uint32_t i = 0; i < n; ++i)
    if ((table[i].flags[0] & shell::kMarkChecked) != 0) out.push_back(Name8(table[i].name));
  // The current folder is a fallback, not an addition: with A and B checked and C current, the
  // result is A and B; with nothing checked it is C alone. With no current mark either, the list
  // is empty.
  if (out.empty()) {
    const std::string current = CurrentMarkedFolder();
    if (!current.empty()) out.push_back(current);
  }
  return out;
}

// The names of the folder's checked variables.
std::vector<std::string> CheckedVariables(const std::string& folder) {
  std::vector<std::string> out;
  uint8_t* entry = nullptr;
  // A folder that can't be found gives an empty list, the same as one with nothing checked. Names
  // are returned as strings rather than record pointers because callers delete or lock items while
  // walking the result.
  if (McsFindFolder(folder.c_str(), &entry, nullptr) != kMcsOk) return out;
  const uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
  const uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  // Records lie one after another, kMcsRecordSize bytes apart, with the name at the start. The
  // null test covers a folder without a record area.
  for (uint32_t i = 0; records != nullptr && i < count; ++i) {
    const uint8_t* record = records + i * kMcsRecordSize;
    if ((record[McsItemRecord::kFlags] & shell::kMarkChecked) != 0)
      out.push_back(Name8(reinterpret_cast<const char*>(record)));
  }
  return out;
}

// Searches for the variable in each folder and leaves the result as a bit in the folder's entry. A
// null name just clears the bits.
void SetSearchHits(const char* variable) {
  for (uint32_t index = 2; index <= 89; ++index) {
    uint8_t* entry = nullptr;
    if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) != kMcsOk || entry == nullptr) continue;
    uint8_t& flags = entry[McsFolderEntry::kReserved];
    // The old hit is cleared before any test that may skip the folder, so a new search never adds
    // to the result of the previous one.
    flags = static_cast<uint8_t>(flags & ~kSearchHitBit);
    if (variable == nullptr || entry[0] == 0) continue;
    const std::string folder = Name8(reinterpret_cast<const char*>(entry));
    if (McsFindItem(folder.c_str(), variable, nullptr, nullptr, nullptr, nullptr) == kMcsOk) flags |= kSearchHitBit;
  }
}

}  // namespace

// Both forms take the landscape size and seven lines on the landscape
// screen: fourteen lines there ran past the screen's bottom and under the
// Export and Close buttons, out of the pen's reach.
VariableManagerMain::VariableManagerMain() : VariableManagerMain(0, kMsgVariableManager) {}

// The export form lists fourteen folders in portrait; on the landscape
// screen fourteen lines and the buttons below them would run past its
// bottom edge, so it takes the first form's landscape size and seven lines.
VariableManagerMain::VariableManagerMain(uint32_t exportMode, int32_t titleId)
    : QVDialog(QVDialogSize{platform::IsLandscapeScreen() ? 5u : 3u, 1}, StorageText(titleId), nullptr, kFrameThin, 2),
      folderTable_(shell::kFolderTableRecords),
      exportMode_(exportMode) {
  // lineCount_ must be set before Build, which takes the number of line controls and the scroll
  // bar's height from it. folderTable_ already has its full size by then, as RefreshLines fills it
  // through a raw pointer.
  lineCount_ = platform::IsLandscapeScreen() ? 7 : 14;
  Build(titleId);
}

// The hit bits are kept in main memory and would outlive the window, so a later window would show
// the results of an old search.
VariableManagerMain::~VariableManagerMain() { SetSearchHits(nullptr); }

void VariableManagerMain::BuildMenuBar() {
  AddChild(new PegMenuBar(exportMode_ != 0 ? kExportFormBar : kFirstFormBar, kTypeMenuBar), false);
}

void VariableManagerMain::Build(int32_t) {
  BuildMenuBar();
  // The client rectangle is copied after the menu bar has been added, so whatever that does to the
  // area is already in these coordinates.
  const PegRect c = client;
  auto* prompt = new PegPrompt(PegRect::Make(c.left + 4, c.top + 8, c.left + 80, c.top + 30),
                               StorageText(kMsgCurrentPrompt), 0, 0);
  AddChild(prompt, false);
  folderCombo_ = new PegComboBox(PegRect::Make(prompt->outer.right + 1, c.top + 3, c.right - 6, c.top + 183),
                                 kVarFolderComboId, 2);
  folderCombo_->SetScrollMode(kScrollVAuto);
  AddChild(folderCombo_, false);
  // Centres the button pair: two 96-pixel steps and a 6-pixel gap reach x0 + 198, taken as 201
  // wide. In a client 321 wide, x0 lies (321 - 201) / 2 = 60 pixels from its left edge.
  const int x0 = c.left + (c.Width() - 201) / 2;
  const int buttonTop = c.bottom - 39;
  AddChild(new PegTextButton(PegRect::Make(x0, buttonTop, x0 + 96, c.bottom - 5),
                             StorageText(exportMode_ != 0 ? kMsgExport : kMsgInput),
                             exportMode_ != 0 ? uint16_t{1043} : uint16_t{kButtonInput}, 0x8080, 0xFFFF),
           false);
  closeButton_ = new PegTextButton(PegRect::Make(x0 + 102, buttonTop, x0 + 198, c.bottom - 5), StorageText(kMsgCloseText),
                                   kButtonClosed, 0x8080, 0xFFFF);
  // Close holds the focus when the window opens and after its commands.
  closeButton_->AddStatus(kStatusAcceptsFocus);
  AddChild(closeButton_, false);
  const int top = c.top + 3 + 30;
  const int right = c.right - 3;
  PegScrollInfo info;
  info.visible = static_cast<int16_t>(lineCount_);
  info.step = 1;
  // The bar ends level with the last line: seven lines of 24 give 168 pixels, fourteen give 336.
  // The lines stop at right - 24, one pixel left of the bar.
  scrollBar_ = new PegVScroll(PegRect::Make(right - 23, top, right, top + lineCount_ * kLineHeight - 1), info,
                              kVarScrollBarId);
  AddChild(scrollBar_, false);
  // Line ids run from 1 to lineCount_. HandleMessage takes a signal with an id in that range as
  // coming from a line, and RecordOf turns the id back into a table index, so the numbering must
  // stay unbroken.
  for (uint16_t i = 0; i < lineCount_; ++i) {
    auto* line = new ValLineControl(PegRect::Make(c.left + 5, top + i * kLineHeight, right - 24,
                                                  top + (i + 1) * kLineHeight - 1),
                                    nullptr, static_cast<uint16_t>(i + 1), 0x8000);
    lines_.push_back(line);
    AddChild(line, false);
  }
  showHidden_ = 0;
  // RefreshLines has to come first, since FillFolderCombo reads the folderTable_ and count_ that
  // it sets.
  RefreshLines();
  FillFolderCombo();
}

// Walks the folder slots 2 to 89 directly instead of building a table. current receives the name
// of the folder with the current mark, or an empty string; should several carry it, the last slot
// wins.
uint32_t VariableManagerMain::CountCheckedFolders(char current[9]) {
  std::memset(current, 0, 9);
  uint32_t n = 0;
  for (uint32_t index = 2; index <= 89; ++index) {
    uint8_t* entry = nullptr;
    if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) != kMcsOk || entry == nullptr || entry[0] == 0)
      continue;
    const uint8_t flags = entry[McsFolderEntry::kFlags];
    if ((flags & shell::kMarkChecked) != 0) ++n;
    // Copies the eight name bytes; the ninth byte, zeroed above, ends a name that fills all eight.
    if ((flags & shell::kMarkCurrent) != 0) std::memcpy(current, entry, 8);
  }
  return n;
}

// Rebuilds the table from main memory and shows the part that starts at first_. Call it after any
// change of marks, folders or first_, because the lines hold copies of the state.
void VariableManagerMain::RefreshLines() {
  count_ = shell::BuildFolderTable(folderTable_.data(), showHidden_ != 0 ? shell::kFolderTableHidden
                                                                          : shell::kFolderTableUser);
  // Pulls the view back when the list has become shorter. With 14 lines, 20 folders and first_ at
  // 10, 24 exceeds 20 and first_ becomes 6; with 5 folders it becomes 0.
  if (first_ + lineCount_ > count_) first_ = static_cast<uint16_t>(count_ > lineCount_ ? count_ - lineCount_ : 0);
  if (scrollBar_ != nullptr) {
    PegScrollInfo info;
    info.minimum = 0;
    // The range is the count (the bar stops at maximum − visible): one less
    // kept the last folder out of reach of the bar's arrow.
    info.maximum = static_cast<int16_t>(count_);
    info.current = static_cast<int16_t>(first_);
    info.visible = static_cast<int16_t>(lineCount_);
    info.step = 1;
    scrollBar_->SetScrollInfo(info);
  }
  for (uint16_t i = 0; i < lines_.size(); ++i) {
    ValLineControl* line = lines_[i];
    const uint32_t index = first_ + i;
    if (index < count_ && folderTable_[index].name[0] != 0) {
      const shell::FolderRecord& r = folderTable_[index];
      // The line keeps a pointer into folderTable_. That works because the vector is refilled in
      // place; resizing it would leave the pointers dangling.
      line->record = &r;
      line->SetTexts(r.name, r.countText);
      line->Enable();
      line->SetChecked((r.flags[0] & shell::kMarkChecked) != 0);
      line->SetCurrent((r.flags[0] & shell::kMarkCurrent) != 0, 0);
      line->SetLocked((r.flags[0] & McsFolderEntry::kFlagLocked) != 0);
      line->SetSearchHit((r.flags[1] & kSearchHitBit) != 0);
    } else {
      // Rows past the end lose their record and are disabled, which is also how Dump recognises
      // the rows to leave out.
      line->record = nullptr;
      line->SetTexts("", "");
      line->SetCurrent(false, 0);
      line->Disable();
    }
  }
}

// Refills the combo box from the table RefreshLines built and selects the calculator's current
// folder. That is a different thing from the current mark of a line, which follows the focus.
void VariableManagerMain::FillFolderCombo() {
  folderCombo_->Clear();
  char current[9] = {};
  McsGetCurrentFolder(current, nullptr, nullptr);
  int16_t chosen = -1;
  int16_t n = 0;
  // Stops at the first record without a name and at 88 items, the number of slots from 2 to 89.
  // Item ids are the table index plus 1, which the combo's handler in HandleMessage undoes.
  for (uint32_t i = 0; i < count_ && i < 88 && folderTable_[i].name[0] != 0; ++i, ++n) {
    folderCombo_->AddChildToEnd(new PegComboBoxItemPrompt(0, 0, folderTable_[i].name, static_cast<uint16_t>(i + 1),
                                                          kStorageComboItemStyle, nullptr),
                                false);
    if (std::strncmp(folderTable_[i].name, current, 8) == 0) chosen = n;
  }
  // When the current folder is not in the table, chosen stays -1 and nothing is selected.
  // Otherwise the selected item's text is also put into the combo's field.
  if (chosen >= 0)
    if (PegThing* item = folderCombo_->SetSelectedIndex(chosen))
      if (auto* text = dynamic_cast<PegTextThing*>(item); text != nullptr && folderCombo_->Field() != nullptr)
        folderCombo_->Field()->SetText(text->DataGet());
  // Close is the window's default focus: the constructor runs this before
  // the window is shown, when a focus set now would not hold.
  SetFocusTarget(closeButton_);
  if (IsVisible()) PegSetFocus(closeButton_);
}

const shell::FolderRecord* VariableManagerMain::RecordOf(uint16_t lineId) const {
  const uint32_t index = first_ + lineId - 1u;
  return lineId >= 1 && index < count_ ? &folderTable_[index] : nullptr;
}

// Moves the view by step rows, or refuses and leaves first_ alone if a row would lie outside the
// list. With 20 folders and 14 lines first_ can reach 6; a list shorter than the window never
// scrolls.
bool VariableManagerMain::ScrollBy(int step) {
  const int next = first_ + step;
  if (next < 0 || next + lineCount_ > static_cast<int>(count_)) return false;
  first_ = static_cast<uint16_t>(next);
  return true;
}

// Common end of the commands: kButtonOk means something may have changed and the window is
// rebuilt, any other answer leaves it as it is. Commands therefore answer kButtonOk after an error
// box too.
void VariableManagerMain::AfterCommand(uint32_t result) {
  if (result != kButtonOk) return;
  RefreshLines();
  FillFolderCombo();
  if (IsVisible()) {
    Invalidate();
    Draw();
  }
}

// ---- commands ------------------------------------------------------------------------------

uint32_t VariableManagerMain::CreateFolder() {
  char buffer[9] = {};
  if (shell::RunInputPopup(StorageText(kMsgCreateFolder), StorageText(kMsgFolderPrompt), buffer, 8, 8) != kButtonOk)
    return kButtonCancel;
  // A name that fails the check ends the command like Cancel, before main memory is touched.
  if (shell::CheckVariableName(buffer) != 0) return kButtonCancel;
  // Reserved names are refused here, ahead of McsCreateFolder, so they get a message of their own.
  if (shell::IsReservedFolderName(buffer)) {
    VariableBox(kMsgCantCreate, std::string(buffer) + "\r" + StorageText(kMsgReservedName), shell::kBoxStyleError);
    return kButtonOk;
  }
  const int32_t code = McsCreateFolder(buffer, nullptr);
  if (code == kMcsFolderExists) {
    VariableBox(kMsgCantCreate, std::string(buffer) + "\r" + StorageText(kMsgNameExists), shell::kBoxStyleError);
  } else if (code == kMcsNoFolderSlot) {
    VariableBox(kMsgCantCreate, std::string(buffer) + "\r" + StorageText(kMsgTooManyFolders), shell::kBoxStyleError);
  } else if (code != kMcsOk) {
    shell::ShowMcsErrorBox(code);
  }
  return kButtonOk;
}

uint32_t VariableManagerMain::Search() {
  char buffer[9] = {};
  if (shell::RunInputPopup(StorageText(kMsgSearch), StorageText(kMsgVariablePrompt), buffer, 8, 8) != kButtonOk)
    return kButtonCancel;
  if (shell::CheckVariableName(buffer) != 0) return kButtonCancel;
  // Sets the bits for this search and drops those of the last one. If nothing is found, the answer
  // is still kButtonOk, so that the refresh takes the old hits off the lines.
  SetSearchHits(buffer);
  bool hit = false;
  for (uint32_t index = 2; index <= 89 && !hit; ++index) {
    uint8_t* entry = nullptr;
    if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) == kMcsOk && entry != nullptr)
      hit = (entry[McsFolderEntry::kReserved] & kSearchHitBit) != 0;
  }
  if (!hit) VariableBox(kMsgSearch, StorageText(kMsgNotFound), shell::kBoxStyleError);
  return kButtonOk;
}

uint32_t VariableManagerMain::LockFolders(bool lock) {
  for (const std::string& folder : TargetFolders()) {
    // The folder's own lock bit only: the folder-wide McsLockFolder would
    // lock or unlock every variable in it, also those the user did not
    // select (and a lock put on one variable would be lost).
    uint8_t flags = 0;
    // The flag byte is read, changed in one bit and written back, so its other bits keep their
    // values. If the flags can't be read, the folder is left alone but its checked variables are
    // still tried.
    if (McsGetFolderFlags(folder.c_str(), &flags) == kMcsOk) {
      flags = lock ? static_cast<uint8_t>(flags | McsFolderEntry::kFlagLocked)
                   : static_cast<uint8_t>(flags & ~McsFolderEntry::kFlagLocked);
      McsSetFolderFlags(folder.c_str(), flags);
    }
    for (const std::string& name : CheckedVariables(folder)) {
      const int32_t code = lock ? McsLockItem(folder.c_str(), name.c_str()) : McsUnlockItem(folder.c_str(), name.c_str());
      if (code == kMcsItemProtected) {
        // Declining to go on ends the whole command, not just this folder. What was locked or
        // unlocked before stays so, and kButtonOk makes the window show it.
        if (!ReportAndGoOn(lock ? kMsgCantLock : kMsgCantUnlock, folder + "\\" + name, kMsgInUse)) return kButtonOk;
      } else if (code != kMcsOk) {
        shell::ShowMcsErrorBox(code);
      }
    }
  }
  return kButtonOk;
}

uint32_t VariableManagerMain::RenameFolder() {
  // Rename works on the folder with the current mark and ignores the check boxes. The name is
  // copied before the dialog opens, as the mark goes when the focus leaves the line.
  const std::string current = CurrentMarkedFolder();
  if (current.empty()) return kButtonCancel;
  char buffer[9] = {};
  ModalRunner runner;
  runner.Attach(new RenameDialog(StorageText(kMsgRenameFolder), current.c_str(), buffer, sizeof buffer, 8));
  const uint16_t answer = runner.Run();
  runner.Dispose();
  if (answer != kButtonOk || shell::CheckVariableName(buffer) != 0) return kButtonCancel;
  const int32_t code = McsRenameFolder(current.c_str(), buffer);
  if (code == kMcsOk) {
    shell::ClearFolderCurrentMarks();
  } else if (code == kMcsFolderNotAllowed || code == kMcsFolderIsLocked) {
    VariableBox(kMsgCantRename, current + "\r" + StorageText(kMsgLocked), shell::kBoxStyleError);
  } else if (code == kMcsFolderHasProtected) {
    VariableBox(kMsgCantRename, std::string(buffer) + "\r" + StorageText(kMsgInUse), shell::kBoxStyleError);
  } else if (code == kMcsFolderExists) {
    VariableBox(kMsgCantRename, std::string(buffer) + "\r" + StorageText(kMsgNameExists), shell::kBoxStyleError);
  } else {
    shell::ShowMcsErrorBox(code);
  }
  return kButtonOk;
}

uint32_t VariableManagerMain::DeleteFolders() {
  // The folders are taken before the question: the current mark goes when
  // the focus leaves the line for the box.
  const std::vector<std::string> folders = TargetFolders();
  if (VariableBox(kMsgDelete, StorageText(kMsgDeleteFolders), shell::kBoxStyleQuestion) != kButtonOk) return kButtonCancel;
  // For each folder the checked variables go first, then the folder itself. If it holds A and B
  // and just A is checked, A is deleted and McsDeleteFolder then answers that the folder is not
  // empty.
  for (const std::string& folder : folders) {
    bool stop = false;
    for (const std::string& name : CheckedVariables(folder)) {
      const int32_t code = McsDeleteItem(folder.c_str(), name.c_str());
      if (code == kMcsItemIsLocked || code == kMcsItemProtected) {
        if (!ReportAndGoOn(kMsgCantDelete, folder + "\\" + name, code == kMcsItemIsLocked ? kMsgLocked : kMsgInUse)) {
          // The break leaves just the loop over the variables; stop carries the decision to the
          // outer loop, so the folder is not deleted and no further one is tried.
          stop = true;
          break;
        }
      } else if (code != kMcsOk) {
        shell::ShowMcsErrorBox(code);
      }
    }
    if (stop) break;
    const int32_t code = McsDeleteFolder(folder.c_str());
    // message stays 0 both for success and for codes without a text here. The last test tells the
    // two apart and shows the general error box for the latter.
    int32_t message = 0;
    if (code == kMcsFolderNotEmpty) message = kMsgNotEmpty;
    if (code == kMcsFolderNotAllowed || code == kMcsFolderIsLocked) message = kMsgLocked;
    if (code == kMcsFolderIsCurrent) message = kMsgCurrentFolder;
    if (message != 0 && !ReportAndGoOn(kMsgCantDelete, folder, message)) break;
    if (message == 0 && code != kMcsOk) shell::ShowMcsErrorBox(code);
  }
  // Reached after an early stop as well, so no current mark is left behind by a partly finished
  // delete.
  shell::ClearFolderCurrentMarks();
  return kButtonOk;
}

uint32_t VariableManagerMain::Input() {
  // Hands the current folder's name to the kit as the text to deliver. Returning 0, for no current
  // folder or a refused text, keeps the window open; kButtonInput lets HandleMessage pass the
  // click on to the base dialog.
  const std::string current = CurrentMarkedFolder();
  if (current.empty()) return 0;
  const int code = PegSetDeliverText(current.c_str());
  if (code != 0) {
    shell::ShowErrorBox(code, 0);
    return 0;
  }
  return kButtonInput;
}

// ---- messages ------------------------------------------------------------------------------

int32_t VariableManagerMain::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgKey && CloseButtonKey(this, closeButton_, lines_, message.iData)) return 0;
  if (type == kMsgKey &&
      MoveAmongLines(lines_, message.iData, moving_, [this](int step, size_t index) {
        // Called when a key should move past the visible lines. If the view scrolled, the current
        // mark goes to the folder now shown in the same line: at first_ 0 with 14 lines, a step of
        // 1 from the last line marks index 14, the fifteenth folder. The second refresh shows the
        // mark just set.
        if (!ScrollBy(step)) return;
        shell::ClearFolderCurrentMarks();
        RefreshLines();
        if (const shell::FolderRecord* r = RecordOf(lines_[index]->id)) shell::MarkFolderCurrent(r->name);
        RefreshLines();
        if (IsVisible()) {
          Invalidate();
          Draw();
        }
      }))
    return 0;
  uint16_t id = 0;
  uint8_t signal = 0;
  if (PegSignalSplit(static_cast<int16_t>(type), id, signal) != 0 && id >= 1 && id <= lines_.size()) {
    const shell::FolderRecord* r = RecordOf(id);
    // The name is copied out of the record, because marking and refreshing rewrite the table that
    // r points into. It is empty for a line without a folder.
    const std::string name = r != nullptr ? Name8(r->name) : std::string();
    switch (signal) {
      case kSignalLineChecked:
        if (!name.empty()) {
          // Checking a box also makes its folder the current one. The old current marks are
          // cleared first, so that a single folder carries the mark.
          shell::MarkFolderSelected(name.c_str());
          shell::ClearFolderCurrentMarks();
          shell::MarkFolderCurrent(name.c_str());
        }
        break;
      case kSignalLineUnchecked:
        if (!name.empty()) {
          shell::UnmarkFolderSelected(name.c_str());
          shell::ClearFolderCurrentMarks();
          shell::MarkFolderCurrent(name.c_str());
        }
        break;
      case kSignalLineCurrent:
        shell::ClearFolderCurrentMarks();
        if (!name.empty()) shell::MarkFolderCurrent(name.c_str());
        break;
      case kSignalFocusLost:
        // While moving_ is set, a line losing the focus must not clear the marks or redraw; the
        // message ends here.
        if (moving_ != 0) return 0;
        shell::ClearFolderCurrentMarks();
        break;
      case kSignalLineActivated:
        if (!name.empty()) {
          const uint16_t answer =
              RunVariableDisplay(name.c_str(), exportMode_, exportMode_ != 0 ? kMsgExportVariables : kMsgVariableManager);
          if (answer == kVariableDisplayCloseManager) return EndAfterVariableInput();
        }
        break;
      default: return QVDialog::HandleMessage(message);
    }
    RefreshLines();
    if (IsVisible()) {
      Invalidate();
      Draw();
    }
    return 0;
  }
  switch (type) {
    case PegSignalType(kVarScrollBarId, kSignalClicked):
      if (scrollBar_ != nullptr) {
        const PegScrollInfo& info = scrollBar_->ScrollInfo();
        // Takes the bar's position as the new first row, with negatives cut to 0. RefreshLines,
        // run by AfterCommand, limits it at the upper end.
        first_ = static_cast<uint16_t>(info.current > 0 ? info.current : 0);
      }
      AfterCommand(kButtonOk);
      return 0;
    case PegSignalType(kVarFolderComboId, 13): {
      const uint32_t record = message.iData;
      // Picks the calculator's current folder. The item id counts from 1, so 1 stands for
      // folderTable_[0]; 0 and ids beyond the list are ignored.
      if (record >= 1 && record <= count_) McsSelectFolder(folderTable_[record - 1].name, nullptr, nullptr);
      return 0;
    }
    case PegSignalType(kButtonInput, kSignalClicked): {
      const uint32_t result = Input();
      if (result == kButtonInput) return QVDialog::HandleMessage(message);
      return 0;
    }
    case PegSignalType(kButtonExport, kSignalClicked): {
      // The folders are taken now: the current mark goes when the focus
      // leaves the line for the chooser.
      const std::vector<std::string> folders = TargetFolders();
      if (folders.empty()) return 0;
      // The storage-memory folder chooser; its OK exports the folders. The
      // Variable Manager closes after it, whatever its answer.
      QVString item("");
      QVString folder("");
      auto* chooser = new FlashFileDialog(item, folder, 8, kMsgSelectFolder, 4);
      // The list is captured by value, so the chooser's callback has its own copy of the folders
      // taken before the focus moved.
      chooser->variableExport = [folders](const std::string& target, bool& exported) {
        return VariableManagerMain::ExportFolders(folders, target, exported);
      };
      ModalRunner runner;
      runner.Attach(chooser);
      runner.Run();
      runner.Dispose();
      // The closing message goes straight to the base class, as if Close had been clicked.
      PegMessage close(PegSignalType(kButtonClosed, kSignalClicked), this, this);
      close.iData = kButtonClosed;
      return QVDialog::HandleMessage(close);
    }
    case PegSignalType(kVarCmdCreateFolder, kSignalClicked): AfterCommand(CreateFolder()); return 0;
    case PegSignalType(kVarCmdUnlock, kSignalClicked): AfterCommand(LockFolders(false)); return 0;
    case PegSignalType(kVarCmdLock, kSignalClicked): AfterCommand(LockFolders(true)); return 0;
    case PegSignalType(kVarCmdRename, kSignalClicked): AfterCommand(RenameFolder()); return 0;
    case PegSignalType(kVarCmdDelete, kSignalClicked): AfterCommand(DeleteFolders()); return 0;
    case PegSignalType(kVarCmdLibrary, kSignalClicked):
      if (RunVariableDisplay("library", exportMode_, kMsgVariableManager) == kVariableDisplayCloseManager)
        return EndAfterVariableInput();
      return 0;
    case PegSignalType(kVarCmdDeselectAll, kSignalClicked):
      shell::UnmarkAllFoldersSelected();
      AfterCommand(kButtonOk);
      return 0;
    case PegSignalType(kVarCmdSelectAll, kSignalClicked):
      shell::MarkAllFoldersSelected();
      AfterCommand(kButtonOk);
      return 0;
    case PegSignalType(kVarCmdSearch, kSignalClicked): AfterCommand(Search()); return 0;
    default:
      // Codes that are no debug command return false and go on to the base class below.
      if (RunDebugCommand(type)) return 0;
      break;
  }
  return QVDialog::HandleMessage(message);
}

// The debug menu's commands (the menu is never offered: the shell's debug
// flag stays clear); true when type was one of them.
bool VariableManagerMain::RunDebugCommand(uint16_t type) {
  static const char* const kSystemFolders[] = {"@APLWORK", "system", "@REV3", "@REV2", "@REV1"};
  switch (type) {
    case PegSignalType(kVarCmdHiddenFolders, kSignalClicked):
      showHidden_ = 1;
      first_ = 0;
      break;
    case PegSignalType(kVarCmdHiddenFolders + 1, kSignalClicked):
    case PegSignalType(kVarCmdHiddenFolders + 2, kSignalClicked):
    case PegSignalType(kVarCmdHiddenFolders + 3, kSignalClicked):
    case PegSignalType(kVarCmdHiddenFolders + 4, kSignalClicked):
    case PegSignalType(kVarCmdHiddenFolders + 5, kSignalClicked): {
      uint16_t id = 0;
      uint8_t signal = 0;
      PegSignalSplit(static_cast<int16_t>(type), id, signal);
      // The name's place in kSystemFolders is the command's offset minus 1: offset 2 gives index
      // 1, "system". The order of the names and the run of case labels must stay in step.
      RunVariableDisplay(kSystemFolders[id - kVarCmdHiddenFolders - 1], exportMode_, kMsgVariableManager);
      break;
    }
    case PegSignalType(kVarCmdDataSet, kSignalClicked):
      BuildTestDataSet();
      shell::ShowMessageBox("DebugDataSet", "Data Set End", shell::kBoxStyleError);
      break;
    case PegSignalType(kVarCmdOtherItems, kSignalClicked): BuildOtherItems(); break;
    case PegSignalType(kVarCmdFillMemory, kSignalClicked): FillMainMemory(); break;
    case PegSignalType(kVarCmdFreeSize, kSignalClicked): {
      const std::string text = std::to_string(McsGetFreeBytes(nullptr)) + " Bytes";
      shell::ShowMessageBox("MCS Free Size", text.c_str(), shell::kBoxStyleError);
      break;
    }
    case PegSignalType(kVarCmdBigList, kSignalClicked): MakeBigList(); break;
    default: return false;
  }
  AfterCommand(kButtonOk);
  return true;
}

void VariableManagerMain::Dump(std::FILE* out) {
  char current[9] = {};
  McsGetCurrentFolder(current, nullptr, nullptr);
  // The header names the form, 1 for the ordinary one and 2 for export; then comes one row for
  // each enabled line, such as "row 3 WORK 12 checked current", with the line id, folder, count
  // text and marks.
  std::fprintf(out, "varmanager form=%d current=%s first=%u count=%u\n", exportMode_ != 0 ? 2 : 1,
               Name8(current).c_str(), first_, count_);
  for (ValLineControl* line : lines_) {
    if (!line->IsEnabled() || line->record == nullptr) continue;
    std::string facts;
    if (line->IsChecked()) facts += " checked";
    if (line->IsCurrent()) facts += " current";
    if (line->locked != 0) facts += " locked";
    if (line->searchHit != 0) facts += " found";
    std::fprintf(out, "row %u %s %s%s\n", line->id, Utf8FromCalcTextEscaped(line->DataGet()).c_str(),
                 Utf8FromCalcTextEscaped(line->RightText().c_str()).c_str(), facts.c_str());
  }
}

int32_t VariableManagerMain::EndAfterVariableInput() {
  // The variable window delivered a variable's name: the Variable Manager ends
  // as after its own INPUT, so that the kit pastes it.
  PegMessage input(PegSignalType(kButtonInput, kSignalClicked), this, this);
  input.iData = kButtonInput;
  return QVDialog::HandleMessage(input);
}

int32_t VariableManagerMain::ExportFolders(const std::vector<std::string>& folders, const std::string& target,
                                           bool& exported) {
  // Cleared first so that the early returns report nothing exported. It turns true at the first
  // success and stays so even if a later item ends the export with an error.
  exported = false;
  uint32_t total = 0;
  for (const std::string& folder : folders) {
    uint8_t* entry = nullptr;
    // A first pass adds up the variables for the progress display: folders with 3 and 2 variables
    // give 5. Folders that can't be found add nothing.
    if (McsFindFolder(folder.c_str(), &entry, nullptr) == kMcsOk) total += McsLoad16(entry + McsFolderEntry::kCount);
  }
  if (total == 0) return kErrorNotFound;
  ProgressPopupRef progress;
  if (total > 1) progress.Open(StorageText(kMsgExportTitle), OneMomentPleaseText(), nullptr);
  uint32_t done = 0;
  // The folders from the end of the table.
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
    // The entry is looked up again rather than kept from the first pass, since the exports in
    // between may ask questions that run the kit.
    uint8_t* entry = nullptr;
    if (McsFindFolder(folder->c_str(), &entry, nullptr) != kMcsOk) continue;
    const uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
    if (count == 0) return kErrorStorageFull;
    // The names first: an export may not change the folder, but its
    // questions run the kit.
    std::vector<std::string> names;
    const uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
    for (uint32_t i = 0; records != nullptr && i < count; ++i)
      names.push_back(Name8(reinterpret_cast<const char*>(records + i * kMcsRecordSize)));
    for (const std::string& name : names) {
      // The break key is polled before each variable, so a break never cuts into one that is being
      // written by this loop.
      if (platform::PollCalculationBreak() != 0) return kErrorBreak;
      const int32_t code = ExportMainMemoryItem(*folder, name, target);
      // Skipped and locked items pass without a box. An existing name or a reported break ends the
      // export at once; other errors are shown and the loop goes on, except when the storage is
      // full.
      if (code == 0) {
        exported = true;
      } else if (code == kStorageAnswerSkip || code == kExchangeLocked) {
      } else if (code == kErrorNameExists) {
        return code;
      } else if (code == kErrorBreakReported) {
        VariableBox(kMsgStatusTitle, StorageText(kMsgBreak), shell::kBoxStyleError);
        return code;
      } else {
        // The item's name and kind can be reported only while it is still in main memory;
        // otherwise the general error box is used.
        if (McsFindItem(folder->c_str(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == kMcsOk) {
          ReportStorageItemError(name.c_str(), code, VariableKindLabel(folder->c_str(), name.c_str()), true);
        } else {
          shell::ShowErrorBox(code, 0);
        }
        if (code == kErrorStorageFull) return code;
      }
      // Counts items dealt with, including skipped and failed ones, so the display keeps moving
      // towards total.
      progress.Update(++done, total);
    }
  }
  return 0;
}

uint16_t RunVariableManager() { return RunVariableManagerForm(0, 0); }

// With exportMode 0 the default constructor is used, which brings its own title, so titleId counts
// for the export form alone. The window's answer is saved before the runner disposes of it.
uint16_t RunVariableManagerForm(uint32_t exportMode, int32_t titleId) {
  ModalRunner runner;
  runner.Attach(exportMode != 0 ? new VariableManagerMain(exportMode, titleId) : new VariableManagerMain());
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}
