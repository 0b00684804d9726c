/*
 * Runs the list editor's module window: menu, toolbar and status bar commands become calls on the
 * grid, the entry line and the statistics records. Signals and setup commands enter through
 * ListEditorWindowMW::HandleMessage, which decodes them and passes commands to RunCommand. Setup
 * flags and stored records hold the settings, and SyncFromSettings copies them into the grid, the
 * format button and the menu marks. A command that changes lists ends any open edit first, changes
 * the data, recomputes the grid's limits where the length may have changed, and refreshes last.
 * The flags entryCancelled_ and drawingGraphs_ carry state between focus changes, setup notices
 * and the graph display.
 */
#include "apps/statistics/listeditor/list_editor_window.h"

#include <algorithm>
#include <cstring>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "apps/statistics/calc/set_calculation.h"
#include "apps/statistics/graphs/set_stat_graphs.h"
#include "apps/statistics/graphs/stat_graph_window_opening.h"
#include "apps/statistics/listeditor/generated/list_editor_menus.h"
#include "apps/statistics/listeditor/list_editor_child.h"
#include "apps/statistics/listeditor/list_sort_dialogs.h"
#include "apps/statistics/listeditor/list_csv.h"
#include "framework/dialogs/csv_format_dialog.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/framework_shell_hooks.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_multi_button.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "numbers/obcd.h"
#include "platform/break_poll.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_records.h"
#include "statistics/commands/app_services.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/element_variables.h"
#include "system/application_data.h"
#include "system/applications.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/window_kinds.h"

namespace {

constexpr uint8_t kSetupAngle = 2;
constexpr uint8_t kSetupDecimal = 4;
// Holds the width class less 2: 0, 1 and 2 stand for classes 2, 3 and 4.
constexpr uint8_t kSetupCellWidth = 6;
// Zero means the automatic statistics window; the "on" command therefore stores 0 and the "off"
// command 1.
constexpr uint8_t kSetupStatWindow = 24;
constexpr uint8_t kSetupLinearForm = 51;
constexpr uint16_t kMsgSetupCommand = 0xF01;
// Lies within the 1907 to 1912 range that the module window's HandleMessage hands to SetupNotice.
constexpr uint16_t kCmdSetupChanged = 1911;

// Status bar fields and their taps (signal 8).
enum : uint16_t { kFieldAngle = 2, kFieldAuto = 3, kFieldDecimal = 4 };
// A signal's message type packs the sender's id and the signal number, 16 types to an id;
// ListEditorWindowMW::HandleMessage unpacks the same form by division.
constexpr uint16_t kTapAngle = PegSignalType(kFieldAngle, kSignalClicked);
constexpr uint16_t kTapDecimal = PegSignalType(kFieldDecimal, kSignalClicked);

// Commands of the menus and the toolbar.
enum : uint16_t {
  kCmdSelectAll = 1030,
  kCmdCopy = 1027,
  kCmdDeleteListVariable = 1100,
  kCmdDeleteColumn = 1101,
  kCmdDeleteCell = 1102,
  kCmdCloseList = 1103,
  kCmdOpenList = 1104,
  kCmdClearAll = 1105,
  kCmdInsertCell = 1109,
  kCmdSortDescending = 1111,
  kCmdSortAscending = 1112,
  kCmdJumpBottom = 1113,
  kCmdJumpTop = 1114,
  kCmdStatWindowOn = 1115,
  kCmdStatWindowOff = 1116,
  kCmdDispStat = 1300,
  // Ids 1301 to 1313 must stay contiguous: RunCommand tests them as a range and CalcTypeOfCommand
  // derives the calculation type by subtraction.
  kCmdLogistic = 1301,
  kCmdLinear = 1311,
  kCmdTwoVariable = 1312,
  kCmdOneVariable = 1313,
  kCmdPreviousReg = 1400,
  kCmdGraphFunction = 1401,
  // Graph ids run backwards, 1410 for graph 1 down to 1402 for graph 9, so the record index is
  // 1411 less the id.
  kCmdStatGraph9 = 1402,
  kCmdStatGraph1 = 1410,
  kCmdSetting = 1411,
  kCmdOpenCsv = 1412,
  kCmdSaveCsv = 1413,
  kCmdCsvFormat = 1414,
  kToolMain = 2000,
  kToolGraphEditor = 2001,
  kToolGraphs = 2002,
  kToolViewWindow = 2003,
  kToolAscending = 2005,
  kToolDescending = 2006,
  kToolInsert = 2007,
  kToolSetting = 2008,
  kToolDeleteCell = 2009,
  kToolDeleteColumn = 2010,
  kToolApproximate = 2012,
  kToolWidth2 = 2020,
  kToolWidth3 = 2021,
  kToolWidth4 = 2022,
  kCmdShowGraphs = 204,
};

constexpr uint16_t kToolButtonStyle = 0x8000;
constexpr uint8_t kToolButtonType = 12;
constexpr uint16_t kFormatButtonId = 2099;

// Turns a null message text into an empty string, so callers can pass the result straight to
// fields and boxes.
const char* Text(int32_t id) {
  const char* text = shell::GetMessageText(id);
  return text != nullptr ? text : "";
}

// The toolbar's buttons left to right (the format button is the seventh).
constexpr struct {
  uint16_t id;
  // A null label marks the place of the format button, which FillToolbar builds as a QVMultiButton
  // instead of a bitmap button.
  const char* label;
} kToolButtons[] = {{kToolGraphs, "GRPH"},     {kToolGraphEditor, "SGED"}, {kToolMain, "MAIN"},
                    {kToolApproximate, "APRX"}, {kToolSetting, "SET"},      {kToolViewWindow, "VWIN"},
                    {0, nullptr},               {kToolDeleteCell, "DELC"},  {kToolDeleteColumn, "DCOL"},
                    {kToolInsert, "INS"},       {kToolAscending, "SRT+"},   {kToolDescending, "SRT-"}};

// The array is static because the button is given a pointer to it; the pictures are made on the
// first call, which is recognised by the null bitmap of item 0. The item order matters:
// SyncFromSettings selects by index, 0 for width class 4, 1 for class 2 and 2 for class 3.
const QVDropDownItem* FormatItems() {
  static QVDropDownItem items[4];
  if (items[0].bitmap == nullptr) {
    // Labelled by the columns each width shows (not its cell width in pixels).
    items[0] = {ToolbarLabelPicture("4COL"), kToolWidth4};
    items[1] = {ToolbarLabelPicture("2COL"), kToolWidth2};
    items[2] = {ToolbarLabelPicture("3COL"), kToolWidth3};
    items[3] = {nullptr, kFormatButtonId};
  }
  return items;
}

// A toolbar that is a QVWindow takes the button through AppendButton; any other kind gets it as an
// ordinary child.
void AppendToToolbar(PegThing* toolbar, PegThing* button) {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) {
    bar->AppendButton(button, false);
  } else if (toolbar != nullptr) {
    toolbar->AddChild(button, false);
  }
}

// Any flag other than 0 and 2 gives class 3, so an unexpected stored value still yields a usable
// width. SetCellWidth stores the inverse, class less 2.
int16_t WidthClassOfFlag(uint8_t flag) { return flag == 0 ? 2 : flag == 2 ? 4 : 3; }

// Types count up as ids count down: 1310 gives 1311 - 1310 + 3 = 4 and 1301 gives 13. Linear
// regression has two forms, type 3 or, when the linear form flag is 1, type 14, the number after
// the last derived one. The id must be between kCmdLogistic and kCmdOneVariable, as RunCommand
// checks.
uint32_t CalcTypeOfCommand(uint16_t id) {
  if (id == kCmdOneVariable) return 1;
  if (id == kCmdTwoVariable) return 2;
  if (id == kCmdLinear) return shell::GetSetupFlag(kSetupLinearForm) == 1 ? 14 : 3;
  return static_cast<uint32_t>(kCmdLinear - id + 3);
}

// A check item's state after its signal: 9 marked, 10 unmarked, a plain
// click toggles.
bool CheckedAfter(uint8_t signal, bool was) { return signal == 9 ? true : signal == 10 ? false : !was; }

bool IsDefaultSystemList(const char* folder, const char* name) { return SystemListNumber(folder, name) != 0; }

// The column's list for a change: false when the column names none, and
// false after error 47 when it is locked.
bool ChangeableColumn(int16_t column, char folder[9], char name[9]) {
  // Folder and name are filled before the lock is tested, and a caller may use them only after a
  // true result. A column without a list fails silently; a locked one has already shown its error
  // box, so callers just return.
  if (!ListSysGetColumn(column, folder, name)) return false;
  if (!ListSysColumnLocked(column)) return true;
  shell::ShowErrorBox(47, 0);
  return false;
}

// A fresh state has no list1 to list6 and no "STATSYS": the first value
// typed would find no list to write into, and the graph setups none to save
// into. They are made as the "Stat List" reset makes them.
void EnsureStatisticsData() {
  for (int n = 1; n <= 6; ++n) {
    // Just the missing lists are created, so lists that already hold data keep it when the editor
    // is opened again.
    if (!IsListVariable(kStatSystemFolder, SystemListName(n))) ListCreateEmptyCode(kStatSystemFolder, SystemListName(n));
  }
  StatSysEntry probe;
  // A positive load result is what leads to creating the record; with zero or a negative result
  // the stored record is left alone.
  if (probe.Load(0) > 0) StatSysEntry::CreateRecord(kStatSysDefaultCount);
  ListSysEnsure();
}

}  // namespace

// ---- status bar ------------------------------------------------------------------------------

ListEditorStatusBar::ListEditorStatusBar() {
  // The fields start blank; Refresh fills them from the setup flags.
  AddTextField(50, kFieldAngle, "");
  AddTextField(60, kFieldAuto, "");
  AddTextField(90, kFieldDecimal, "");
}

// Rereads the flags on each call and keeps no copy, so it can be called after any setting change.
// The middle field is emptied when the statistics window is not automatic.
void ListEditorStatusBar::Refresh() {
  const uint8_t unit = shell::GetSetupFlag(kSetupAngle);
  SetFieldText(kFieldAngle, Text(unit == 0 ? 67 : unit == 1 ? 68 : 1526));
  SetFieldText(kFieldAuto, shell::GetSetupFlag(kSetupStatWindow) == 0 ? Text(114) : "");
  SetFieldText(kFieldDecimal, Text(shell::GetSetupFlag(kSetupDecimal) == 0 ? 69 : 70));
  Invalidate();
  Draw();
}

// A tap on the angle or decimal field changes the kernel mode, announces the change and redraws
// the bar; other messages go to the base class.
int32_t ListEditorStatusBar::HandleMessage(const PegMessage& message) {
  if (message.type == kTapAngle) {
    const int unit = CasGetAngleUnit();
    // Taps cycle the unit 0, 2, 1 and back to 0. An unknown unit is written back unchanged.
    CasSetAngleUnit(unit == 0 ? 2 : unit == 1 ? 0 : unit == 2 ? 1 : unit);
    // Has to follow the unit change, since the range variables are converted for the unit now set.
    CasConvertAngleRangeVariables();
  } else if (message.type == kTapDecimal) {
    const int mode = CasGetDecimalMode();
    CasSetDecimalMode(mode == 0 ? 1 : mode == 1 ? 0 : mode);
  } else {
    return PegButtonStatusBar::HandleMessage(message);
  }
  // The posted command tells the rest of the application about the change; the bar itself is
  // refreshed directly below without waiting for it.
  PostCommandMessage(kCmdSetupChanged);
  Refresh();
  Invalidate();
  PostRedraw();
  return 0;
}

// ---- the module window -----------------------------------------------------------------------

ListEditorWindowMW::ListEditorWindowMW(const PegRect& rect, QVMainFrame* frame)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kListEditorWindowKind;
  id = kListEditorWindowKind;
  // Comes before the child is built, so the lists and records exist by the time its grid is
  // created.
  EnsureStatisticsData();
  child_ = new ListEditorChild(rect, 0, 1, 1, &rowCounts_);
  AddChild(child_, false);
  // The grid's first element prompt takes the focus when the window is given it; Grid() works here
  // because child_ is already set.
  SetFocusTarget(Grid()->CellPrompt(0, 0));
}

ListEditorWindowMW::~ListEditorWindowMW() = default;

ListEditorWindow* ListEditorWindowMW::Grid() const { return child_->Grid(); }

void ListEditorWindowMW::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  // The child fills the whole window, hence the same rectangle. The test covers a resize before
  // the child exists.
  if (child_ != nullptr) child_->Resize(rect);
}

const PegMenuDescription* ListEditorWindowMW::GetMenuDescription() { return kListEditorMenusDescription; }

PegStatusBar* ListEditorWindowMW::CreateStatusBar() { return new ListEditorStatusBar; }

void ListEditorWindowMW::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The format button doubles as the mark of a filled toolbar: if this toolbar already contains
  // it, nothing is added, so repeated calls do not duplicate buttons.
  if (toolbar == nullptr || (formatButton_ != nullptr && toolbar->IsAncestorOf(formatButton_))) return;
  for (const auto& b : kToolButtons) {
    if (b.label == nullptr) {
      formatButton_ = new QVMultiButton(GetToolbarButtonRect(), FormatItems(), kToolButtonStyle, false);
      AppendToToolbar(toolbar, formatButton_);
      continue;
    }
    AppendToToolbar(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(b.label), b.id,
                                                 kToolButtonStyle, kToolButtonType, true));
  }
  // The new format button has no selection yet; this sets its index from the cell width flag.
  SyncFromSettings();
}

void ListEditorWindowMW::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  RefreshStatusBar();
}

void ListEditorWindowMW::DetachFromFrame() {
  // The pointer is dropped before the base class detaches the window, so later code does not touch
  // a button of the former toolbar. SyncFromSettings skips a null button, and the next FillToolbar
  // builds a new one.
  formatButton_ = nullptr;
  QVModuleWindow::DetachFromFrame();
}

void ListEditorWindowMW::RefreshStatusBar() {
  if (auto* bar = dynamic_cast<ListEditorStatusBar*>(StatusBar())) bar->Refresh();
}

// Brings the grid, format button, menu marks and status bar in line with the stored settings. It
// writes no setting, so it can be repeated, but it needs child_ to exist because the grid is
// reached through it.
void ListEditorWindowMW::SyncFromSettings() {
  ListEditorWindow* grid = Grid();
  const uint8_t flag = shell::GetSetupFlag(kSetupCellWidth);
  const int16_t widthClass = WidthClassOfFlag(flag);
  if (formatButton_ != nullptr) formatButton_->SetIndex(flag == 0 ? 1 : flag == 2 ? 0 : 2);
  // The layout is rebuilt just when the width class really differs, which keeps the frequent calls
  // of this method cheap.
  if (widthClass != grid->WidthClass()) {
    grid->SetWidthClass(widthClass);
    grid->RecomputeVisibleColumns();
    grid->Layout(false);
  }
  MarkMenuItem(kCmdGraphFunction, StatSysGetGraphSwitch());
  for (uint32_t i = 0; i <= 9; ++i) {
    StatSysEntry entry;
    entry.Load(i);
    // Record 0 belongs to the previous regression, records 1 to 9 to the graphs: i = 1 marks 1410
    // and i = 9 marks 1402.
    MarkMenuItem(i == 0 ? uint16_t{kCmdPreviousReg} : static_cast<uint16_t>(kCmdStatGraph1 + 1 - i), entry.on != 0);
  }
  const bool automatic = shell::GetSetupFlag(kSetupStatWindow) == 0;
  // The dot shows the choice in force, so exactly one of the two items carries it.
  SetMenuItemDotted(kCmdStatWindowOn, automatic);
  SetMenuItemDotted(kCmdStatWindowOff, !automatic);
  // Lists may have been deleted elsewhere since the last call; their columns must go before the
  // grid is used again.
  grid->DropVanishedColumns();
  RefreshStatusBar();
}

void ListEditorWindowMW::OnActivate() {
  QVModuleWindow::OnActivate();
  SyncFromSettings();
  // Lists can have grown while another window was active. The row labels are renumbered only if
  // the maximum was actually raised.
  if (Grid()->RaiseRowMaximum()) Grid()->RenumberRows(true);
  child_->UpdateEntryLine();
}

void ListEditorWindowMW::OnActivationLost() {
  QVModuleWindow::OnActivationLost();
  // No edit stays open behind another window, but the line the user was in
  // is kept, and comes back as it was left when the focus returns to the
  // editor's cell (the window in front closed).
  if (child_->EntryLine()->Editing()) {
    // The entry must be kept before the cancel, which ends the edit and with it the text to keep.
    child_->KeepEntry();
    child_->CancelEdit();
    Grid()->FocusCurrent(true);
  }
  Grid()->RefreshAll();
  child_->UpdateEntryLine();
}

void ListEditorWindowMW::Refresh() {
  child_->UpdateEntryLine();
  Grid()->RefreshVisible();
  Grid()->Invalidate();
  Grid()->Draw();
}

// Moves the focus to the current cell even during an edit; callers that may run while the user is
// typing use RefocusOrMark instead.
void ListEditorWindowMW::Refocus() { Grid()->FocusCurrent(); }

void ListEditorWindowMW::RefocusOrMark() {
  if (child_->EntryLine()->Editing()) {
    // During an edit the focus stays in the entry line, and the grid merely marks the cell being
    // edited.
    Grid()->MarkEditedCell();
  } else {
    Refocus();
  }
}

bool ListEditorWindowMW::CancelEditIfEditing() { return child_->CancelEditIf(false); }

void ListEditorWindowMW::ClearAll() {
  // The edit is cancelled after the confirmation, so a refused Clear All leaves the typed text in
  // place.
  if (shell::ConfirmClearAll() != kButtonOk) return;
  CancelEditIfEditing();
  ResetAll();
}

void ListEditorWindowMW::OpenCsv() {
  // The reset is passed as a callback, so LoadLists decides whether and when the present lists are
  // cleared. Result 1 leaves the view as it is; any other result, errors included, leads to a
  // refresh.
  const int32_t code = LoadLists([this] { ResetAll(); });
  if (code == 1) return;
  ListEditorWindow* grid = Grid();
  child_->UpdateEntryLine();
  // The limits are set outright rather than raised, because the loaded lists may be shorter than
  // those they replace.
  grid->SetRowMaximum(grid->RequiredRowMaximum());
  grid->SetColumnMaximum(grid->ColumnScrollMaximum());
  grid->RefreshVisible();
}

// Restores the editor's data, settings, cursor and view together. The records and flags come first
// because SyncFromSettings reads them; the scroll limits come after the lists are reset, since
// they depend on the lengths.
void ListEditorWindowMW::ResetAll() {
  ListEditorWindow* grid = Grid();
  shell::ResetApplicationData("Stat List");
  StatCalcSetup::Reset();
  grid->SetWidthClass(3);
  // Flag 1 is width class 3, matching the class just given to the grid.
  shell::SetSetupFlag(kSetupCellWidth, 1);
  grid->SetColumn(1);
  grid->SetRow(1);
  shell::SetSetupFlag(kSetupStatWindow, 0);
  StatSysEntry::ResetRecord(kStatSysDefaultCount);
  ListSysReset();
  StatCalcClear();
  SyncFromSettings();
  ListCalDelete();
  // The cached formula texts belong to the lists that were just reset and would otherwise still be
  // shown.
  grid->FreeFormulas();
  grid->SetFirstRow(1);
  grid->SetRowMaximum(grid->RequiredRowMaximum());
  grid->SetFirstColumn(1);
  grid->SetColumnMaximum(grid->ColumnScrollMaximum());
  Refocus();
  child_->UpdateEntryLine();
  grid->Layout(false);
  grid->Invalidate();
  grid->Draw();
}

void ListEditorWindowMW::ReloadGrid(bool home) {
  ListEditorWindow* grid = Grid();
  // Holds the drawing of the following steps together while the grid is rebuilt.
  DrawBracket bracket(this);
  SyncFromSettings();
  // Returns just the view to the first row and column; the cursor keeps its cell.
  if (home) {
    grid->SetFirstRow(1);
    grid->SetFirstColumn(1);
  }
  grid->SetRowMaximum(grid->RequiredRowMaximum());
  grid->SetColumnMaximum(grid->ColumnScrollMaximum());
  // No redraw is asked for here, as the whole grid is drawn at the end.
  grid->RenumberRows(false);
  grid->RefreshAll();
  child_->UpdateEntryLine();
  grid->Invalidate();
  grid->Draw();
}

// Moves the cursor to the list-name row and puts the focus in the entry line, so that a list name
// can be typed at once.
void ListEditorWindowMW::OpenList() {
  ListEditorWindow* grid = Grid();
  grid->SetRow(0);
  grid->SetFirstRow(1);
  grid->ScrollToCursor(true);
  Refresh();
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(child_->EntryLine());
}

void ListEditorWindowMW::CloseList() {
  ListEditorWindow* grid = Grid();
  grid->SetRow(0);
  grid->SetFirstRow(1);
  grid->ScrollToCursor(true);
  Refresh();
  // The column's entry is cleared after the cursor has been moved to the name row, so the grid no
  // longer stands on an element of the closed list.
  ListSysClearColumn(grid->Column());
  // A null text drops the column's cached formula, which belonged to the list just closed.
  grid->SetFormula(grid->Column(), nullptr);
  grid->DropVanishedColumns();
  grid->SetRowMaximum(grid->RequiredRowMaximum());
  Refocus();
  Refresh();
}

void ListEditorWindowMW::DeleteListVariable() {
  ListEditorWindow* grid = Grid();
  char folder[9], name[9];
  if (!ListSysGetColumn(grid->Column(), folder, name) || !IsListVariable(folder, name)) return;
  const uint32_t answer = shell::ShowMessageBox(Text(584), Text(585), shell::kBoxStyleQuestion);
  // Either OK or Yes counts as consent; any other answer leaves the list and an open edit
  // untouched.
  if (answer != kButtonOk && answer != kButtonYes) return;
  CancelEditIfEditing();
  // A default system list is created anew instead of being deleted, so those lists continue to
  // exist. Another list is deleted outright.
  int32_t code = IsDefaultSystemList(folder, name) ? ListSysCreateColumnList(grid->Column())
                                                   : ListSysDeleteColumnList(grid->Column());
  if (code != 0) {
    shell::ShowErrorBox(code, 0);
    return;
  }
  // Reached just on success: after an error the column keeps its list.
  CloseList();
  Refresh();
}

// Empties the column but keeps it in the grid, unlike DeleteListVariable, which also closes it.
// The lock is tested after the question, so a locked column still asks first and then shows error
// 47.
void ListEditorWindowMW::DeleteColumn() {
  ListEditorWindow* grid = Grid();
  char folder[9], name[9];
  if (!ListSysGetColumn(grid->Column(), folder, name)) return;
  const uint32_t answer = shell::ShowMessageBox(Text(582), Text(583), shell::kBoxStyleQuestion);
  if (answer != kButtonOk && answer != kButtonYes) return;
  CancelEditIfEditing();
  if (ListSysColumnLocked(grid->Column())) {
    shell::ShowErrorBox(47, 0);
    return;
  }
  // An error does not end the method: the cursor and limits are still reset, so the grid matches
  // whatever the list now holds.
  if (int32_t code = ListSysCreateColumnList(grid->Column())) shell::ShowErrorBox(code, 0);
  grid->SetRow(1);
  grid->SetFirstRow(1);
  grid->SetRowMaximum(grid->RequiredRowMaximum());
  grid->ScrollToCursor(true);
  Refocus();
  Refresh();
}

void ListEditorWindowMW::DeleteCell() {
  ListEditorWindow* grid = Grid();
  char folder[9], name[9];
  if (!ChangeableColumn(grid->Column(), folder, name)) return;
  const int16_t row = grid->Row();
  // Element rows are passed as they stand, counted from 1. On the name row or the formula row
  // nothing is deleted, and the view is just refreshed.
  if (row >= 1 && row <= kMaxElementRow) ListDeleteElement(folder, name, static_cast<uint32_t>(row));
  grid->ScrollToCursor(true);
  Refocus();
  Refresh();
}

void ListEditorWindowMW::InsertCell() {
  ListEditorWindow* grid = Grid();
  char folder[9], name[9];
  if (!ChangeableColumn(grid->Column(), folder, name)) return;
  const int32_t length = ListLength(folder, name);
  const int16_t row = grid->Row();
  // An insertion may at most bring the list to 9999 elements. The row may be one past the end:
  // with 5 elements, row 6 appends and row 7 does nothing. Excluding row 0 also keeps row - 1 from
  // wrapping round below.
  if (length > 9998 || row == 0 || row >= kFormulaRow || row > length + 1) return;
  OBCD undefined;
  BcdSetUndefined(&undefined);
  // These calls count elements from 0, so row 3 becomes index 2. The new place is made first and
  // then filled with the undefined value; a failed insertion skips the write.
  int32_t code = McsInsertListElement(folder, name, 12, static_cast<uint32_t>(row - 1), kElementReal);
  if (code == 0) code = McsWriteListElement(folder, name, 12, static_cast<uint32_t>(row - 1), kElementReal, undefined.b);
  if (code != 0) {
    // The storage error has to be converted, as the error box takes calculation error codes.
    shell::ShowErrorBox(McsErrorToCalcError(code), 0);
    return;
  }
  grid->SetRowMaximum(grid->RequiredRowMaximum());
  grid->ScrollToCursor(true);
  Refocus();
  Refresh();
}

void ListEditorWindowMW::JumpTop() {
  ListEditorWindow* grid = Grid();
  grid->SetFirstRow(1);
  // A column without a list has no element to stand on, so the cursor goes to its name row.
  grid->SetRow(grid->ColumnHasList(grid->Column()) ? 1 : 0);
  grid->ScrollToCursor(true);
  Refocus();
  Refresh();
}

// Goes to the row after the last element, where the next value would be typed. A list of 5
// elements gives row 6; a full list of 9999 stays on row 9999, because the next row is the formula
// row.
void ListEditorWindowMW::JumpBottom() {
  ListEditorWindow* grid = Grid();
  const bool hasList = grid->ColumnHasList(grid->Column());
  int32_t n = static_cast<int32_t>(ListSysColumnLength(grid->Column()));
  if (n < kMaxElementRow) {
    if (hasList) n += 1;
  } else {
    n = kMaxElementRow;
  }
  const int16_t visible = grid->VisibleRows();
  // Puts the target on the last visible row: n = 20 with 8 visible rows gives first row 13,
  // showing 13 to 20. A list that fits starts at row 1.
  grid->SetFirstRow(static_cast<int16_t>(n <= visible ? 1 : n - visible + 1));
  grid->SetRow(static_cast<int16_t>(n));
  grid->ScrollToCursor(true);
  Refocus();
  Refresh();
}

void ListEditorWindowMW::Copy() {
  ListLineEditor* entry = child_->EntryLine();
  if (entry->Editing()) {
    // During an edit the entry line does its own copying; the whole cell text is taken only when
    // nothing is being edited.
    entry->HandleMessage(PegMessage(kMsgCopy, entry));
    return;
  }
  // The current cell's text as the entry line shows it.
  const char* text = entry->DataGet();
  QVMainFrame* frame = Frame();
  if (frame != nullptr && text != nullptr && text[0] != 0) frame->SetClipboardContents(new QVTextClipboard(text));
}

void ListEditorWindowMW::SelectAll() {
  ListLineEditor* entry = child_->EntryLine();
  if (entry->Editing()) {
    entry->SelectWholeText();
  } else if (PegPresentationManager* manager = PegGetPresentationManager()) {
    // Without an edit this just moves the focus to the entry line; no text is selected.
    manager->SetFocus(entry);
  }
}

void ListEditorWindowMW::Calculate(uint32_t type) {
  const int32_t code = RunSetCalculation(type);
  StatSysEntry entry;
  // The calculation may have changed the previous regression's record, so it is read again before
  // the menu item is marked.
  entry.Load(0);
  MarkMenuItem(kCmdPreviousReg, entry.on != 0);
  child_->RefreshKeepingTypedEntry();
  // One-variable and two-variable statistics, types 1 and 2, draw no graph afterwards; the
  // regressions do, provided the calculation returned 0.
  if (type != 1 && type != 2 && code == 0) RunShowStatGraphs();
}

void ListEditorWindowMW::DispStat() {
  // The result box takes the focus from its holder and gives it back as it
  // closes; should it be left nowhere, the holder gets it again.
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* holder = manager != nullptr ? manager->GetFocus() : nullptr;
  if (!RunCalcResultDisp()) {
    shell::ShowErrorBox(33, 0);
    return;
  }
  // As after a calculation, the cells and the entry line are refreshed.
  child_->RefreshKeepingTypedEntry();
  // The focus is restored only if nobody holds it, so a window that took it in the meantime keeps
  // it.
  if (manager != nullptr && holder != nullptr && manager->GetFocus() == nullptr) manager->SetFocus(holder);
}

void ListEditorWindowMW::SetCellWidth(int16_t widthClass) {
  ListEditorWindow* grid = Grid();
  DrawBracket bracket(this);
  grid->SetWidthClass(widthClass);
  // Stored with the grid's new class, so the next SyncFromSettings finds both equal and does not
  // lay the grid out again.
  shell::SetSetupFlag(kSetupCellWidth, static_cast<uint8_t>(widthClass - 2));
  grid->RecomputeVisibleColumns();
  grid->Layout(true);
  grid->RefreshAll();
  // Wider cells can push the cursor's column out of view. During an edit the cell is marked and
  // the focus stays in the entry line; a cursor out of view must lose its cell focus; otherwise
  // the current cell gets it back.
  if (child_->EntryLine()->Editing()) {
    grid->MarkEditedCell();
  } else if (grid->CursorOffscreen() != 0) {
    grid->RemoveCellFocus();
  } else {
    Refocus();
  }
  grid->Invalidate();
  grid->Draw();
}

// On an element row one cell is converted; on the name row or formula row the whole column is.
void ListEditorWindowMW::Approximate() {
  if (child_->EntryLine()->Editing()) return;
  ListEditorWindow* grid = Grid();
  if (ListSysColumnLocked(grid->Column())) {
    shell::ShowErrorBox(47, 0);
    return;
  }
  const int16_t row = grid->Row();
  if (row == 0 || row >= kFormulaRow) {
    shell::BusyBegin();
    const uint32_t length = ListSysColumnLength(grid->Column());
    int32_t code = 0;
    for (uint32_t r = 1; r <= length; ++r) {
      ListSysApproximateCell(grid->Column(), r);
      // Polled after each cell, so a long list can be interrupted. Cells converted before the
      // break stay converted, and leaving by break rather than return lets IdleNotify end the busy
      // state.
      if (platform::PollCalculationBreak() != 0) {
        code = 1;
        break;
      }
    }
    shell::IdleNotify();
    if (code != 0) shell::ShowErrorBox(code, 0);
  } else {
    ListSysApproximateCell(grid->Column(), static_cast<uint32_t>(row));
  }
  Refresh();
}

// Loads the whole record, changes its switch and saves it, so the other graph settings survive. A
// record that cannot be loaded is not written.
void ListEditorWindowMW::SetGraphOn(uint32_t index, bool on) {
  StatSysEntry entry;
  if (entry.Load(index) != 0) return;
  entry.on = on ? 1 : 0;
  entry.Save(index);
}

void ListEditorWindowMW::RunShowStatGraphs() {
  // While this is set, GainFocus does not validate the column and TakeBackKeptEntry drops a kept
  // entry, so focus changes during the graph display do not disturb the editor.
  drawingGraphs_ = 1;
  const bool shown = ShowStatGraphs();
  drawingGraphs_ = 0;
  // When no graph window was opened the editor stays in front, so its settings and cells are
  // brought up to date here.
  if (!shown) {
    SyncFromSettings();
    Grid()->RefreshVisible();
    Grid()->Invalidate();
    Grid()->Draw();
  }
}

void ListEditorWindowMW::SetupNotice(uint16_t id) {
  RefreshStatusBar();
  QVMainFrame* frame = Frame();
  const bool active = frame != nullptr && frame->ActiveWindow() == this;
  // An inactive window leaves the synchronisation to OnActivate, though its cells are still
  // refreshed below.
  if (active) SyncFromSettings();
  if (id == 1904) {
    // GainFocus sets this flag when the column proved invalid; clearing it here makes the cancel
    // happen once.
    if (entryCancelled_ != 0) {
      child_->CancelEdit();
      entryCancelled_ = 0;
    }
    if (active) SyncFromSettings();
    if (Grid()->RaiseRowMaximum()) Grid()->RenumberRows(true);
  }
  Grid()->RefreshAll();
  Grid()->Invalidate();
  Grid()->Draw();
  if (active) RefocusOrMark();
}

void ListEditorWindowMW::TakeBackKeptEntry() {
  if (!child_->EntryKept()) return;
  // Only when the focus came back to the cell the edit was cancelled on: a
  // press on another cell or bar is the user's own choice.
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  const bool toCell = focus != nullptr && (focus == Grid()->CurrentPrompt() || focus == this || focus == child_);
  // The tests run left to right, so TakeBackEntry is tried only when the focus is back on the cell
  // and no cancel or graph display stands in the way. In every other case the kept entry is
  // forgotten, so it cannot reappear at a later focus change.
  if (entryCancelled_ != 0 || drawingGraphs_ != 0 || !toCell || !child_->TakeBackEntry()) child_->ForgetEntry();
}

void ListEditorWindowMW::GainFocus() {
  entryCancelled_ = 0;
  ListEditorWindow* grid = Grid();
  // Runs once, at the window's first focus, when the current cell has not yet been given it.
  if (firstFocusPending_ != 0) {
    firstFocusPending_ = 0;
    grid->FocusCurrent();
    grid->ValidateColumn();
    SyncFromSettings();
  }
  focusLost_ = 0;
  if (drawingGraphs_ == 0 && child_->acceptsFocusEvents != 0) {
    // The column's list may have vanished while the focus was elsewhere. The edit then has no
    // target, so it is cancelled, and the flag tells TakeBackKeptEntry and SetupNotice about it.
    if (!grid->ValidateColumn()) {
      child_->UpdateEntryLine();
      child_->CancelEdit();
      entryCancelled_ = 1;
    }
  }
}

// Returns true when the id was handled, even if the user abandoned the command; false lets
// HandleMessage pass the message to the base class.
bool ListEditorWindowMW::RunCommand(uint16_t id, uint8_t signal) {
  // A command that asks first (Clear All, the deletions of a list or a
  // column, a sort) cancels the edit once the user has said yes: a question
  // answered No or Cancel changes no list, so the text being typed stays.
  const bool asksFirst = id == kCmdClearAll || id == kCmdDeleteListVariable || id == kCmdDeleteColumn ||
                         id == kToolDeleteColumn || id == kToolAscending || id == kToolDescending;
  // The range covers ids 1100 to 1109. Jumps, copying and width changes lie outside it, so they
  // leave an open edit alone.
  const bool listCommand = (id >= kCmdDeleteListVariable && id <= kCmdInsertCell) || id == kToolDeleteCell ||
                           id == kToolDeleteColumn || id == kToolInsert || id == kToolAscending ||
                           id == kToolDescending || id == kToolApproximate;
  if (listCommand && !asksFirst) CancelEditIfEditing();
  switch (id) {
    case kCmdClearAll: ClearAll(); return true;
    case kCmdOpenList: OpenList(); return true;
    case kCmdCloseList: CloseList(); return true;
    case kCmdDeleteListVariable: DeleteListVariable(); return true;
    case kCmdDeleteColumn:
    case kToolDeleteColumn: DeleteColumn(); return true;
    case kCmdDeleteCell:
    case kToolDeleteCell: DeleteCell(); return true;
    case kCmdInsertCell:
    case kToolInsert: InsertCell(); return true;
    case kCmdJumpTop: JumpTop(); return true;
    case kCmdJumpBottom: JumpBottom(); return true;
    case kCmdSortAscending:
    case kToolAscending:
    case kCmdSortDescending:
    case kToolDescending:
      // A negative result means no sort was done, and the edit stays open.
      if (RunSortDialog(id == kCmdSortAscending || id == kToolAscending) < 0) return true;
      CancelEditIfEditing();
      Refocus();
      Grid()->RefreshVisible();
      child_->UpdateEntryLine();
      return true;
    case kCmdCopy: Copy(); return true;
    case kCmdSelectAll: SelectAll(); return true;
    case kCmdDispStat: DispStat(); return true;
    case kCmdStatWindowOn:
    case kCmdStatWindowOff:
      shell::SetSetupFlag(kSetupStatWindow, id == kCmdStatWindowOn ? 0 : 1);
      RefreshStatusBar();
      return true;
    case kCmdOpenCsv: OpenCsv(); return true;
    case kCmdSaveCsv: SaveLists(); return true;
    case kCmdCsvFormat: RunCsvFormatDialog(); return true;
    case kToolWidth2: SetCellWidth(2); return true;
    case kToolWidth3: SetCellWidth(3); return true;
    case kToolWidth4: SetCellWidth(4); return true;
    case kToolApproximate: Approximate(); return true;
    case kCmdShowGraphs:
    case kToolGraphs: RunShowStatGraphs(); return true;
    case kToolGraphEditor: shell::CreateModuleWindow(kStatEditorWindowId, Frame(), true, 0); return true;
    case kToolMain: shell::CreateModuleWindow(kWorkAreaWindowKind, Frame(), true, 0); return true;
    case kToolViewWindow:
      // The View Window dialog through the shell's hook (nothing shows until
      // the graph applications install it).
      FrameworkHooks().RunViewWindowDialog(this);
      return true;
    case kCmdSetting:
    case kToolSetting:
      RunSetStatGraphs();
      SyncFromSettings();
      return true;
    case kCmdGraphFunction: StatSysSetGraphSwitch(CheckedAfter(signal, StatSysGetGraphSwitch())); return true;
    case kCmdPreviousReg: {
      StatSysEntry entry;
      // The current state is read from the stored record, not from the menu, so a plain click
      // toggles what is really saved.
      entry.Load(0);
      SetGraphOn(0, CheckedAfter(signal, entry.on != 0));
      return true;
    }
    case 3200:
    case 3201:
    case 3202:
    // These command ids are passed on unchanged as the ids of the windows to open.
    case 3211: shell::CreateModuleWindow(id, Frame(), true, 0); return true;
    default: break;
  }
  if (id >= kCmdLogistic && id <= kCmdOneVariable) {
    Calculate(CalcTypeOfCommand(id));
    return true;
  }
  if (id >= kCmdStatGraph9 && id <= kCmdStatGraph1) {
    // Undoes the descending numbering: 1410 gives graph 1, 1402 gives graph 9.
    const uint32_t index = static_cast<uint32_t>(kCmdStatGraph1 + 1 - id);
    StatSysEntry entry;
    entry.Load(index);
    SetGraphOn(index, CheckedAfter(signal, entry.on != 0));
    return true;
  }
  return false;
}

int32_t ListEditorWindowMW::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgSetupCommand) {
    const uint16_t id = message.iData;
    if (id == 1904 || id == 1905 || (id >= 1907 && id <= 1912) || id == 1950) {
      SetupNotice(id);
      return 0;
    }
    return QVModuleWindow::HandleMessage(message);
  }
  if (type == kMsgGainFocus) {
    // The order matters: GainFocus sets entryCancelled_, the base class then handles the focus,
    // and after that TakeBackKeptEntry can judge where the focus ended up.
    GainFocus();
    const int32_t result = QVModuleWindow::HandleMessage(message);
    TakeBackKeptEntry();
    return result;
  }
  // A window put in this one's place (Main, the graph editor, a wizard)
  // hides it with the entry line editing: the line is kept as the user
  // left it, until the focus comes back.
  if (type == kMsgHide && child_->EntryLine()->Editing()) child_->KeepEntry();
  if (type == kMsgLoseFocus) {
    focusLost_ = 1;
    return QVModuleWindow::HandleMessage(message);
  }
  if (type == kMsgCopy) {
    Copy();
    return 0;
  }
  if (type >= kMsgFirstSignal) {
    // Splits the type into sender and signal. The grid's kNotifyMoved, 1800, yields id 104 and
    // signal 8, which the child handles.
    const uint16_t id = static_cast<uint16_t>((type - kMsgFirstSignal) / 16);
    const uint8_t signal = static_cast<uint8_t>((type - kMsgFirstSignal) % 16);
    // The frame's setup dialogs (View Window, the formats, Default Setup)
    // change no list: the text being typed stays through them, and a
    // setup they change is shown by the notice that follows.
    // The grid's notification after it changed the cursor's cell, sent
    // through the frame: the child updates the entry line.
    if (id == 104 && signal == kSignalClicked) return child_->HandleMessage(message);
    // Accepts clicks and signals 9 to 11 from ids of 200 upwards, where the commands start; lower
    // ids and unhandled commands go on to the base class.
    if ((signal == kSignalClicked || signal == 9 || signal == 10 || signal == 11) && id >= 200 &&
        RunCommand(id, signal))
      return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}
