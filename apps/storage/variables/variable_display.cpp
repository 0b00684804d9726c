/*
 * Shows the variables of one main memory folder in a fixed column of lines and runs the menu and
 * button commands on them. The checked and current marks live in the item flags in main memory,
 * not in the widgets: a handler changes the memory, and AfterCommand then rereads it into records_
 * and refills the lines. The lines point into records_, so a rebuilt list has to be followed by a
 * refill before they are used. Most commands take their names from Targets, while INPUT and Rename
 * use the current variable alone.
 */
#include "apps/storage/variables/variable_display.h"

#include <cstring>
#include <string>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/input/text_variables.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "apps/storage/flash_file_dialog.h"
#include "apps/storage/storage_manager.h"
#include "apps/storage/storage_name_dialogs.h"
#include "apps/storage/storage_texts.h"
#include "apps/storage/variables/variable_texts.h"
#include "apps/storage/variables/val_line_keys.h"
#include "apps/storage/variables/variable_views.h"
#include "framework/framework_services.h"
#include "framework/file_list/val_line_control.h"
#include "guikit/core/kit_globals.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "platform/break_poll.h"
#include "platform/host_display.h"
#include "storage/flash/formats/exchange_file.h"
#include "storage/flash/screens/progress_popup.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"
#include "system/folder_marks.h"
#include "system/messages.h"

namespace {

// A row of the label table. The first matching row wins, so a row for one particular kind has to
// stand before a row of the same type with kind -1.
struct VariableTypeLabel {
  int type;
  int kind;  // a program's kind, -1 any
  const char* label;
};
struct VariableFilterItem {
  int number;
  const char* label;
};
// A filter may have several of these rows and admits a variable when one of them matches. The
// generated tables included below use these structs and therefore come after them.
struct VariableFilterType {
  int number;
  int type;  // -1 every type
  int kind;  // -1 any kind
};
#include "apps/storage/variables/generated/variable_types.inc"

constexpr uint8_t kProgramType = 71;
constexpr uint8_t kPictureType = 77;
constexpr uint16_t kLineHeight = 24;
// Added to the data size for display: a list with 52 bytes of data is shown as 72.
constexpr uint32_t kSizeOffset = 20;

constexpr int32_t kMsgCopyTitle = 45;
constexpr int32_t kMsgVariableType = 179;
constexpr int32_t kMsgMoveVariables = 194;
constexpr int32_t kMsgCopyVariables = 192;
constexpr int32_t kMsgCantMove = 195;
constexpr int32_t kMsgCantCopy = 193;
constexpr int32_t kMsgInsufficientMemory = 353;
constexpr int32_t kMsgRenameVariable = 197;
constexpr int32_t kMsgDeleteVariables = 196;

// The row with id -1 ends a menu table, here and in the tables below, so new entries go before it.
const PegMenuDescription kVariablesAllMenu[] = {
    {nullptr, kMsgDeselectAll, kVarDispDeselectAll, kMenuEnabled, nullptr},
    {nullptr, kMsgSelectAll, kVarDispSelectAll, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kVariablesViewMenu[] = {
    {nullptr, kMsgLibraryView, kVarDispLibrary, kMenuEnabled, nullptr},
    {nullptr, kMsgVariableType, kVarDispFilter, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kVariablesEditMenu[] = {
    {nullptr, kMsgUnlock, kVarDispUnlock, kMenuEnabled, nullptr},
    {nullptr, kMsgLock, kVarDispLock, kMenuEnabled, nullptr},
    {nullptr, kMsgMove, kVarDispMove, kMenuEnabled, nullptr},
    {nullptr, kMsgCopyTitle, kVarDispCopy, kMenuEnabled, nullptr},
    {nullptr, kMsgRename, kVarDispRename, kMenuEnabled, nullptr},
    {nullptr, kMsgDelete, kVarDispDelete, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kVariablesFullBar[] = {
    {nullptr, kMsgAll, 0, kMenuEnabled, kVariablesAllMenu},
    {nullptr, kMsgView, 0, kMenuEnabled, kVariablesViewMenu},
    {nullptr, kMsgEdit, 0, kMenuEnabled, kVariablesEditMenu},
    {nullptr, -1, 0, 0, nullptr},
};
// The export window has no Edit menu, so variables cannot be locked, moved, renamed or deleted
// while they are being chosen for export.
const PegMenuDescription kVariablesExportBar[] = {
    {nullptr, kMsgAll, 0, kMenuEnabled, kVariablesAllMenu},
    {nullptr, kMsgView, 0, kMenuEnabled, kVariablesViewMenu},
    {nullptr, -1, 0, 0, nullptr},
};

// Reads the kind out of a program's data. 0xFF covers other types, missing data and data that
// cannot be parsed, and then only table rows that accept any kind match.
uint32_t ProgramKind(uint8_t type, const uint8_t* data, uint32_t size) {
  if (type != kProgramType || data == nullptr) return 0xFF;
  uint8_t kind = 0xFF;
  const char* start = nullptr;
  const char* end = nullptr;
  // The length is tested before the call because the data is handed over as 32-bit words.
  if (size % 4 != 0 ||
      GetTextVarBody(reinterpret_cast<const uint32_t*>(data), size, type, &start, &end, &kind) != 0)
    return 0xFF;
  return kind;
}

std::string CurrentMainFolder() {
  char name[9] = {};
  McsGetCurrentFolder(name, nullptr, nullptr);
  return Name8(name);
}

}  // namespace

const char* TypeLabelOf(uint8_t type, const uint8_t* data, uint32_t size) {
  const uint32_t kind = ProgramKind(type, data, size);
  for (const auto& label : kVariableTypeLabels)
    if (label.type == type && (label.kind < 0 || static_cast<uint32_t>(label.kind) == kind)) return label.label;
  // Types without a row in the table end here; 99 is one of them.
  return "OTHR";
}

bool FilterAdmits(uint8_t filter, uint8_t type, const uint8_t* data, uint32_t size) {
  // Comes before the table, so even a filter that takes every type leaves pictures out.
  if (type == kPictureType) return false;
  for (const auto& admitted : kVariableFilterTypes) {
    if (admitted.number != filter) continue;
    // A row for every type admits at once, without parsing the data for a kind.
    if (admitted.type < 0) return true;
    if (admitted.type != type) continue;
    if (admitted.kind < 0 || static_cast<uint32_t>(admitted.kind) == ProgramKind(type, data, size)) return true;
  }
  return false;
}

const char* FilterLabel(uint8_t filter) {
  for (const auto& item : kVariableFilterItems)
    if (item.number == filter) return item.label;
  // An unknown filter number gives an empty text and never null, so the result can be printed
  // directly.
  return "";
}

VariableDispMain::VariableDispMain(const char* folder, uint32_t exportMode, int32_t titleId)
    : QVDialog(QVDialogSize{platform::IsLandscapeScreen() ? 5u : 3u, 1},
               StorageText(titleId != 0 ? titleId : kMsgVariableManager), nullptr, kFrameThin, 2),
      folder_(folder != nullptr ? folder : ""),
      exportMode_(exportMode) {
  // Has to be set before Build, which lays out the lines and the scroll bar from it.
  lineCount_ = platform::IsLandscapeScreen() ? 7 : 14;
  Build();
}

// The current mark belongs to an open window and would otherwise stay in main memory. The checks
// are left as they are.
VariableDispMain::~VariableDispMain() { shell::ClearVariableCurrentMarks(folder_.c_str()); }

// Lays the window out from the top and bottom of the client area and fills it at the end. The
// pointers kept here (prompts, Close button, scroll bar, lines) are used by the refresh without a
// null check.
void VariableDispMain::Build() {
  AddChild(new PegMenuBar(exportMode_ != 0 ? kVariablesExportBar : kVariablesFullBar, kTypeMenuBar), false);
  const PegRect c = client;
  folderPrompt_ = new PegPrompt(PegRect::Make(c.left + 10, c.top + 8, c.left + 148, c.top + 30), folder_.c_str(), 0,
                                kPromptCopyText);
  AddChild(folderPrompt_, false);
  countPrompt_ = new PegPrompt(PegRect::Make(c.left + 150, c.top + 8, c.right - 5, c.top + 30), "", 0, kPromptCopyText);
  AddChild(countPrompt_, false);
  const int x0 = c.left + (c.Width() - 201) / 2;
  const int buttonTop = c.bottom - 39;
  // INPUT and Export act on the current line: a press on them leaves the
  // focus (and so the current mark) where it is.
  auto* act = new PegTextButton(PegRect::Make(x0, buttonTop, x0 + 96, c.bottom - 5),
                                StorageText(exportMode_ != 0 ? kMsgExport : kMsgInput),
                                exportMode_ != 0 ? uint16_t{kStorageButtonExport} : uint16_t{kVarDispInput}, 0x8080,
                                0xFFFF);
  act->RemoveStatus(kStatusAcceptsFocus);
  AddChild(act, false);
  // Close holds the focus when the window opens and when it is back in
  // front after a command, as in the Variable Manager: a folder without
  // variables leaves no line to focus.
  closeButton_ = new PegTextButton(PegRect::Make(x0 + 102, buttonTop, x0 + 198, c.bottom - 5),
                                   StorageText(kMsgCloseText), kButtonClosed, 0x8080, 0xFFFF);
  closeButton_->AddStatus(kStatusAcceptsFocus);
  AddChild(closeButton_, false);
  SetFocusTarget(closeButton_);
  const int top = c.top + 8 + 22 + 2;
  const int right = c.right - 3;
  PegScrollInfo info;
  info.visible = static_cast<int16_t>(lineCount_);
  info.step = 1;
  // As high as the lines beside it: 14 lines of 24 pixels make 336.
  scrollBar_ = new PegVScroll(PegRect::Make(right - 23, top, right, top + lineCount_ * kLineHeight - 1), info,
                              kVarDispScrollBarId);
  AddChild(scrollBar_, false);
  for (uint16_t i = 0; i < lineCount_; ++i) {
    // The ids run from 1 to lineCount_. HandleMessage takes that whole range for line signals, so
    // no other control may use an id in it.
    auto* line = new ValLineControl(PegRect::Make(c.left + 5, top + i * kLineHeight, right - 24,
                                                  top + (i + 1) * kLineHeight - 1),
                                    nullptr, static_cast<uint16_t>(i + 1), 0x8000, kValLineVariable);
    lines_.push_back(line);
    AddChild(line, false);
  }
  // Last, because it writes to both prompts, the scroll bar and all lines.
  RefreshVariableLines();
}

// Rebuilds records_ from the folder's directory, keeping its order and leaving out what the filter
// refuses. It returns the number kept, or 0 for a folder that is not found. The lines still hold
// pointers to the old records afterwards, until RefreshVariableLines sets them again.
uint32_t VariableDispMain::ListVariables(const char* folder, uint8_t filter) {
  records_.clear();
  uint8_t* entry = nullptr;
  if (McsFindFolder(folder, &entry, nullptr) != kMcsOk || entry == nullptr) return 0;
  const uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
  const uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  records_.reserve(count);
  for (uint32_t i = 0; records != nullptr && i < count; ++i) {
    const uint8_t* item = records + i * kMcsRecordSize;
    const uint8_t type = item[McsItemRecord::kType];
    uint8_t* data = nullptr;
    uint32_t size = 0;
    const std::string name = Name8(reinterpret_cast<const char*>(item));
    // Data and size start as null and 0 and keep those values if the lookup sets nothing. The type
    // comes from the directory record, so it is known in either case.
    McsFindItem(folder, name.c_str(), nullptr, nullptr, &data, &size);
    if (!FilterAdmits(filter, type, data, size)) continue;
    // Zeroed, so the texts copied in below without their terminator are still terminated.
    VariableRecord record{};
    std::memcpy(record.name, name.data(), name.size());
    const char* label = TypeLabelOf(type, data, size);
    // Cut to leave the last byte of the field zero.
    std::memcpy(record.type, label, strnlen(label, sizeof record.type - 1));
    std::snprintf(record.size, sizeof record.size, "%u", static_cast<unsigned>(size + kSizeOffset));
    record.flags = item[McsItemRecord::kFlags];
    records_.push_back(record);
  }
  return static_cast<uint32_t>(records_.size());
}

// Brings the window into step with main memory: reads the records again, corrects the scroll
// position and sets the contents and marks of the lines. Whatever changes marks, items, folder,
// filter or first_ has to be followed by this call.
void VariableDispMain::RefreshVariableLines() {
  const uint32_t count = ListVariables(folder_.c_str(), filter_);
  // Keeps the page full where possible. With 14 lines and first_ at 6, a drop from 20 to 17
  // variables moves first_ to 3, and a drop to 10 moves it to 0.
  if (first_ + lineCount_ > count) first_ = static_cast<uint16_t>(count > lineCount_ ? count - lineCount_ : 0);
  PegScrollInfo info;
  info.minimum = 0;
  // The range is the count (the bar stops at maximum − visible).
  info.maximum = static_cast<int16_t>(count);
  info.current = static_cast<int16_t>(first_);
  info.visible = static_cast<int16_t>(lineCount_);
  info.step = 1;
  scrollBar_->SetScrollInfo(info);
  for (uint16_t i = 0; i < lines_.size(); ++i) {
    ValLineControl* line = lines_[i];
    const uint32_t index = first_ + i;
    if (index < count) {
      const VariableRecord& r = records_[index];
      // Points into records_ and holds only until the next ListVariables.
      line->record = &r;
      line->SetTexts(r.name, r.size, r.type);
      line->Enable();
      line->SetChecked((r.flags & shell::kMarkChecked) != 0);
      line->SetCurrent((r.flags & shell::kMarkCurrent) != 0, 0);
      line->SetLocked((r.flags & kMcsItemLocked) != 0);
    } else {
      line->record = nullptr;
      line->SetTexts("", "", "");
      line->SetCurrent(false, 0);
      // A disabled line is what MoveAmongLines takes for the end of the list, so unused lines must
      // not stay enabled.
      line->Disable();
    }
  }
  // Counts the variables admitted by the filter, not all those in the folder.
  const std::string counted = std::to_string(count) + StorageText(kMsgVars);
  countPrompt_->SetText(counted.c_str());
  folderPrompt_->SetText(folder_.c_str());
}

// Works on the records under the present filter, so the checks of hidden variables stay as they
// are. Only main memory is changed; the caller has to refresh the lines.
void VariableDispMain::SelectAllVariables(bool on) {
  ListVariables(folder_.c_str(), filter_);
  for (const VariableRecord& r : records_) {
    if (on) {
      shell::MarkVariableSelected(folder_.c_str(), r.name);
    } else {
      shell::UnmarkVariableSelected(folder_.c_str(), r.name);
    }
  }
}

const VariableRecord* VariableDispMain::RecordOf(uint16_t lineId) const {
  const uint32_t index = first_ + lineId - 1u;
  return lineId >= 1 && index < records_.size() ? &records_[index] : nullptr;
}

std::string VariableDispMain::CurrentName() const {
  char name[9] = {};
  // A nonzero answer means no current variable, which the callers see as an empty name.
  if (shell::GetCurrentVariable(folder_.c_str(), name) != 0) return "";
  return Name8(name);
}

// The checked variables in list order, or the current one when none is checked. The checks are
// read from records_, so they are as fresh as the last refresh. The names are copied out, so they
// stay valid when records_ is rebuilt.
std::vector<std::string> VariableDispMain::Targets() const {
  std::vector<std::string> out;
  for (const VariableRecord& r : records_)
    if ((r.flags & shell::kMarkChecked) != 0) out.push_back(r.name);
  if (out.empty()) {
    const std::string current = CurrentName();
    if (!current.empty()) out.push_back(current);
  }
  return out;
}

// ---- commands ------------------------------------------------------------------------------

uint32_t VariableDispMain::Input() {
  // Delivers the current variable's name for the caller of the window. 0 means that nothing was
  // delivered and the window stays open.
  const std::string current = CurrentName();
  if (current.empty()) return 0;
  // The folder is put in front only when it is not the current one: L in "abc" becomes "abc\L", or
  // just "L" when "abc" is current.
  const std::string text = folder_ == CurrentMainFolder() ? current : folder_ + "\\" + current;
  const int code = PegSetDeliverText(text.c_str());
  if (code != 0) {
    shell::ShowErrorBox(code, 0);
    return 0;
  }
  return kVarDispInput;
}

// A protected variable is reported and the user may stop there; the ones handled before it keep
// their new state. The result is OK even without targets, which costs no more than a refresh.
uint32_t VariableDispMain::LockVariables(bool lock) {
  for (const std::string& name : Targets()) {
    const int32_t code = lock ? McsLockItem(folder_.c_str(), name.c_str()) : McsUnlockItem(folder_.c_str(), name.c_str());
    if (code == kMcsItemProtected) {
      if (!ReportAndGoOn(lock ? kMsgCantLock : kMsgCantUnlock, name, kMsgInUse)) break;
    } else if (code != kMcsOk) {
      shell::ShowMcsErrorBox(code);
    }
  }
  return kButtonOk;
}

uint32_t VariableDispMain::MoveOrCopy(bool copy) {
  // Fixed before the folder chooser opens, so the command applies to what was selected when it was
  // called.
  const std::vector<std::string> names = Targets();
  if (names.empty()) return kButtonCancel;
  char target[kFolderNameBufferSize] = {};
  ModalRunner runner;
  runner.Attach(new GetSelectedFolderName3(target, StorageText(copy ? kMsgCopyTitle : kMsgMove),
                                           StorageText(copy ? kMsgCopyVariables : kMsgMoveVariables), false));
  const uint16_t answer = runner.Run();
  runner.Dispose();
  // An OK without a folder name counts as Cancel.
  if (answer != kButtonOk || target[0] == 0) return kButtonCancel;
  for (const std::string& name : names) {
    const int32_t code = copy ? McsCopyItem(folder_.c_str(), name.c_str(), target, name.c_str())
                              : McsMoveItem(folder_.c_str(), name.c_str(), target, name.c_str());
    // Known refusals get a message with the variable's name and a choice to go on. Other codes
    // leave it at 0, show the general error box and go on with the next name without asking.
    int32_t message = 0;
    if (code == kMcsItemIsLocked) message = kMsgLocked;
    if (code == kMcsItemProtected) message = kMsgInUse;
    // No room for the copy (a new item's store, 80) is said as a move's (95).
    if (code == kMcsItemNoOverwrite || code == kMcsMoveNoRoom || code == kMcsStoreNoRoom)
      message = kMsgInsufficientMemory;
    if (message != 0) {
      if (!ReportAndGoOn(copy ? kMsgCantCopy : kMsgCantMove, name, message)) break;
    } else if (code != kMcsOk) {
      shell::ShowMcsErrorBox(code);
    }
  }
  // OK even if some names were refused, because others may have been moved and the list has to be
  // read again.
  return kButtonOk;
}

// Takes the current variable only; checked ones are ignored, since a single new name cannot serve
// several.
uint32_t VariableDispMain::Rename() {
  const std::string current = CurrentName();
  if (current.empty()) return kButtonCancel;
  char buffer[kFolderNameBufferSize] = {};
  ModalRunner runner;
  runner.Attach(new RenameDialog(StorageText(kMsgRenameVariable), current.c_str(), buffer, sizeof buffer, 8));
  const uint16_t answer = runner.Run();
  runner.Dispose();
  // The new name is tested before main memory is touched, and one that fails the check ends the
  // command like Cancel.
  if (answer != kButtonOk || shell::CheckVariableName(buffer) != 0) return kButtonCancel;
  const int32_t code = McsRenameItem(folder_.c_str(), current.c_str(), buffer);
  int32_t message = 0;
  if (code == kMcsItemIsLocked) message = kMsgLocked;
  if (code == kMcsItemProtected) message = kMsgInUse;
  if (code == kMcsItemExists) message = kMsgNameExists;
  if (code == 53 || code == 95) message = kMsgInsufficientMemory;
  if (message != 0) {
    VariableBox(kMsgCantRename, std::string(buffer) + "\r" + StorageText(message), shell::kBoxStyleError);
  } else if (code != kMcsOk) {
    shell::ShowMcsErrorBox(code);
  }
  // Also after a refusal, so the lines are read again in both cases.
  return kButtonOk;
}

uint32_t VariableDispMain::Delete() {
  const std::vector<std::string> names = Targets();
  if (names.empty()) return kButtonCancel;
  // One question covers all names; nothing is deleted before it is answered with OK.
  if (VariableBox(kMsgDelete, StorageText(kMsgDeleteVariables), shell::kBoxStyleQuestion) != kButtonOk)
    return kButtonCancel;
  for (const std::string& name : names) {
    const int32_t code = McsDeleteItem(folder_.c_str(), name.c_str());
    // Only these two refusals let the user stop the deletion. After another error the loop goes on
    // with the next name.
    if (code == kMcsItemIsLocked || code == kMcsItemProtected) {
      if (!ReportAndGoOn(kMsgCantDelete, name, code == kMcsItemIsLocked ? kMsgLocked : kMsgInUse)) break;
    } else if (code != kMcsOk) {
      shell::ShowMcsErrorBox(code);
    }
  }
  // Also reached when the loop was stopped. Variables that survive lose the current mark but keep
  // their check, so a command given next still finds them.
  shell::ClearVariableCurrentMarks(folder_.c_str());
  return kButtonOk;
}

uint32_t VariableDispMain::ChooseFilter() {
  // A copy for the chooser to change, so Cancel leaves filter_ untouched.
  uint8_t chosen = filter_;
  if (RunVariableTypeChooser(chosen) != kButtonOk) return kButtonCancel;
  filter_ = chosen;
  // The old position says nothing about the new list. The current mark goes too, because the
  // marked variable may no longer be listed and INPUT would still deliver it.
  first_ = 0;
  shell::ClearVariableCurrentMarks(folder_.c_str());
  return kButtonOk;
}

void VariableDispMain::View(const VariableRecord& record) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  // The record holds only display texts and flags, so type, data and size are looked up here. A
  // variable that is gone shows nothing.
  if (McsFindItem(folder_.c_str(), record.name, &type, nullptr, &data, &size) != kMcsOk) return;
  ViewVariable(folder_.c_str(), record.name, type, data, size);
}

// Writes the targets one by one to the flash folder named by target. 0 means that the loop reached
// its end, even if single items failed with a report. The flag exported turns true with the first
// one written and stays so when a later error ends the loop, so the caller has to look at both.
int32_t VariableDispMain::ExportVariables(const std::string& target, bool& exported) {
  exported = false;
  const std::vector<std::string> names = Targets();
  ProgressPopupRef progress;
  // A single variable gets no progress window.
  if (names.size() > 1) progress.Open(StorageText(kMsgExportTitle), OneMomentPleaseText(), nullptr);
  uint32_t done = 0;
  for (const std::string& name : names) {
    // Asked before each variable, so a break falls between two exports; what is already written
    // stays.
    if (platform::PollCalculationBreak() != 0) return kErrorBreak;
    const int32_t code = ExportMainMemoryItem(folder_, name, target);
    // Skipped and locked variables are passed over without a box but still count as done in the
    // progress. An existing name is returned to the caller unreported.
    if (code == 0) {
      exported = true;
    } else if (code == kStorageAnswerSkip || code == kExchangeLocked) {
    } else if (code == kErrorNameExists) {
      return code;
    } else if (code == kErrorBreakReported) {
      VariableBox(kMsgStatusTitle, StorageText(kMsgBreak), shell::kBoxStyleError);
      return code;
    } else {
      // While the item is still there the report can name it and its kind; otherwise only the code
      // is shown.
      if (McsFindItem(folder_.c_str(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == kMcsOk) {
        ReportStorageItemError(name.c_str(), code, VariableKindLabel(folder_.c_str(), name.c_str()), true);
      } else {
        shell::ShowErrorBox(code, 0);
      }
      // Ends the loop because the storage is full; other reported errors go on with the next
      // variable.
      if (code == kErrorStorageFull) return code;
    }
    progress.Update(++done, static_cast<uint32_t>(names.size()));
  }
  return 0;
}

void VariableDispMain::AfterCommand(uint32_t result) {
  // Commands answer with something other than OK when they were cancelled or had nothing to do,
  // and then the refresh is saved.
  if (result != kButtonOk) return;
  RefreshVariableLines();
  // The lines are brought up to date in any case; only the drawing depends on the window being
  // visible.
  if (IsVisible()) {
    Invalidate();
    Draw();
  }
}

// ---- messages ------------------------------------------------------------------------------

int32_t VariableDispMain::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  // The Close button is asked first; it takes the key only while it has the focus. Keys that
  // neither call uses reach the base dialog at the end.
  if (type == kMsgKey && CloseButtonKey(this, closeButton_, lines_, message.iData)) return 0;
  if (type == kMsgKey &&
      MoveAmongLines(lines_, message.iData, moving_, [this](int step, size_t index) {
        // Signed, so that a step up from 0 gives -1 and is refused. With 20 records and 14 lines,
        // 6 is the last position: 7 + 14 = 21 is more than 20.
        const int next = first_ + step;
        if (next < 0 || next + lineCount_ > static_cast<int>(records_.size())) return;
        first_ = static_cast<uint16_t>(next);
        // The focused line stays where it is and gets another record. So the old mark is cleared,
        // the records are read at the new position, and the record now on that line is marked; the
        // last call then shows the mark.
        shell::ClearVariableCurrentMarks(folder_.c_str());
        RefreshVariableLines();
        if (const VariableRecord* r = RecordOf(lines_[index]->id))
          shell::MarkVariableCurrent(folder_.c_str(), r->name);
        AfterCommand(kButtonOk);
      }))
    return 0;
  uint16_t id = 0;
  uint8_t signal = 0;
  if (PegSignalSplit(static_cast<int16_t>(type), id, signal) != 0 && id >= 1 && id <= lines_.size()) {
    // Points into records_, which AfterCommand rebuilds, so it may be used only before that call.
    const VariableRecord* r = RecordOf(id);
    const std::string name = r != nullptr ? Name8(r->name) : std::string();
    switch (signal) {
      case kSignalLineChecked:
        if (!name.empty()) {
          shell::MarkVariableSelected(folder_.c_str(), name.c_str());
          // A check also makes the variable current. Clearing first keeps a single current mark in
          // the folder.
          shell::ClearVariableCurrentMarks(folder_.c_str());
          shell::MarkVariableCurrent(folder_.c_str(), name.c_str());
        }
        break;
      case kSignalLineUnchecked:
        if (!name.empty()) {
          shell::UnmarkVariableSelected(folder_.c_str(), name.c_str());
          shell::ClearVariableCurrentMarks(folder_.c_str());
          shell::MarkVariableCurrent(folder_.c_str(), name.c_str());
        }
        break;
      case kSignalLineCurrent:
        // Done even for a line without a record, which leaves the folder without a current
        // variable.
        shell::ClearVariableCurrentMarks(folder_.c_str());
        if (!name.empty()) shell::MarkVariableCurrent(folder_.c_str(), name.c_str());
        break;
      case kSignalFocusLost:
        // MoveAmongLines is just passing the focus to the next line, so the mark must not be
        // cleared here.
        if (moving_ != 0) return 0;
        shell::ClearVariableCurrentMarks(folder_.c_str());
        break;
      case kSignalLineActivated:
        if (r != nullptr) View(*r);
        break;
      // Other signals of a line change no marks, so they go on without a refresh.
      default: return QVDialog::HandleMessage(message);
    }
    AfterCommand(kButtonOk);
    return 0;
  }
  switch (type) {
    case PegSignalType(kVarDispScrollBarId, kSignalClicked):
      // A negative position is taken as 0 before the cast, which would turn it into a large
      // number.
      first_ = static_cast<uint16_t>(scrollBar_->ScrollInfo().current > 0 ? scrollBar_->ScrollInfo().current : 0);
      AfterCommand(kButtonOk);
      return 0;
    case PegSignalType(kVarDispInput, kSignalClicked):
      if (Input() == kVarDispInput) {
        // The window ends with 2504 (the dialog ends with a clicked OK's data).
        PegMessage end(PegSignalType(kButtonOk, kSignalClicked), this, this);
        end.iData = kVarDispInput;
        return QVDialog::HandleMessage(end);
      }
      // Nothing was delivered, so the window stays open.
      return 0;
    case PegSignalType(kStorageButtonExport, kSignalClicked): {
      // With nothing to export the chooser does not open and the window stays.
      if (Targets().empty()) return 0;
      QVString item("");
      QVString folder("");
      auto* chooser = new FlashFileDialog(item, folder, 8, kMsgSelectFolder, 5);
      // The chooser calls this back with the folder it settled on. Capturing this is enough,
      // because the chooser is run and disposed of before this handler returns.
      chooser->variableExport = [this](const std::string& target, bool& exported) {
        return ExportVariables(target, exported);
      };
      ModalRunner runner;
      runner.Attach(chooser);
      runner.Run();
      runner.Dispose();
      // The window closes after the chooser whatever its answer was.
      PegMessage close(PegSignalType(kButtonClosed, kSignalClicked), this, this);
      close.iData = kButtonClosed;
      return QVDialog::HandleMessage(close);
    }
    case PegSignalType(kVarDispUnlock, kSignalClicked): AfterCommand(LockVariables(false)); return 0;
    case PegSignalType(kVarDispLock, kSignalClicked): AfterCommand(LockVariables(true)); return 0;
    case PegSignalType(kVarDispMove, kSignalClicked): AfterCommand(MoveOrCopy(false)); return 0;
    case PegSignalType(kVarDispCopy, kSignalClicked): AfterCommand(MoveOrCopy(true)); return 0;
    case PegSignalType(kVarDispRename, kSignalClicked): AfterCommand(Rename()); return 0;
    case PegSignalType(kVarDispDelete, kSignalClicked): AfterCommand(Delete()); return 0;
    case PegSignalType(kVarDispLibrary, kSignalClicked):
      // Has to come before folder_ changes: the destructor clears only the folder shown at the
      // end, so the old one would keep its mark. The filter stays in force for the new folder.
      shell::ClearVariableCurrentMarks(folder_.c_str());
      folder_ = "library";
      first_ = 0;
      AfterCommand(kButtonOk);
      return 0;
    case PegSignalType(kVarDispFilter, kSignalClicked): AfterCommand(ChooseFilter()); return 0;
    case PegSignalType(kVarDispDeselectAll, kSignalClicked):
      SelectAllVariables(false);
      AfterCommand(kButtonOk);
      return 0;
    case PegSignalType(kVarDispSelectAll, kSignalClicked):
      SelectAllVariables(true);
      AfterCommand(kButtonOk);
      return 0;
    default: break;
  }
  return QVDialog::HandleMessage(message);
}

// Writes the window's state as text, one row for each used line. The row number is the line id;
// adding first and subtracting 1 gives the index of the record.
void VariableDispMain::Dump(std::FILE* out) {
  std::fprintf(out, "variables folder=%s filter=%s first=%u count=%u\n", folder_.c_str(), FilterLabel(filter_), first_,
               static_cast<unsigned>(records_.size()));
  for (ValLineControl* line : lines_) {
    if (!line->IsEnabled() || line->record == nullptr) continue;
    std::string facts;
    if (line->IsChecked()) facts += " checked";
    if (line->IsCurrent()) facts += " current";
    if (line->locked != 0) facts += " locked";
    std::fprintf(out, "row %u %s %s %s%s\n", line->id, Utf8FromCalcTextEscaped(line->DataGet()).c_str(),
                 line->TypeText().c_str(), Utf8FromCalcTextEscaped(line->RightText().c_str()).c_str(), facts.c_str());
  }
}

// Runs the window to its end and returns the id it closed with, which is kVarDispInput after a
// delivered INPUT. The result is kept before the runner disposes of the window.
uint16_t RunVariableDisplay(const char* folder, uint32_t exportMode, int32_t titleId) {
  ModalRunner runner;
  runner.Attach(new VariableDispMain(folder, exportMode, titleId));
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}
