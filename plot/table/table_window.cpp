/*
 * Runs the table window: it owns the value line and the grid, keeps the record of the stored table
 * and its functions, and routes messages to the operations on them. The view fields count from 1,
 * and a cell's table row is topRow + cursorRow - 1. Most changes follow one path: alter the record
 * or the view, call Relayout if the layout is affected, then FormatCell to fill the cells. A
 * settings change sets tableState_ to 0 and queues a ReTable command, which builds the table only
 * in that state.
 */
#include "plot/table/table_window.h"

#include <algorithm>

#include "algebra/core/output/number_text.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_dropped_text.h"
#include "plot/graphwindow/cursor/graph_table_link.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/function_image.h"
#include "plot/table/generated/table_menus.h"
#include "plot/table/graph_status_bar.h"
#include "plot/table/table_app_services.h"
#include "plot/table/table_commands.h"
#include "plot/table/table_graph_window.h"
#include "plot/table/table_ids.h"
#include "plot/table/table_scroll_window.h"
#include "plot/table/table_window_shared.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "system/window_kinds.h"

namespace graphtable {

namespace {

constexpr uint16_t kTableValueLineStyle = 0x2102;
constexpr uint16_t kTableValueLineLength = 1365;
constexpr uint16_t kTableDeleteBoxStyle = 0x424;


constexpr struct {
  uint16_t id;
  const char* label;
} kTableToolButtons[] = {{kTableCmdGConnect, "CONN"}, {kTableCmdGPlot, "PLOT"}, {kTableCmdEditorWindow, "EDIT"},
                    {kCmdViewWindow, "VIEW"}, {kCmdTableRange, "RNG"}};

// The kind is compared before the cast, so a table page of another kind gives null even when it is
// active.
TableWindow* ActiveTableWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  return active != nullptr && active->type_code == kTableWindowKind ? static_cast<TableWindow*>(active) : nullptr;
}

std::string Shown(const char* text) { return Utf8FromCalcTextEscaped(text != nullptr ? text : ""); }

}  // namespace

// The virtual operations called here run in TableWindow's own versions even when a derived table
// is being constructed, since its overrides are not yet in force.
TableWindow::TableWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document, QVMainFrame* frame,
                         uint32_t windowKind, TableVariant variant)
    : QVModuleWindow(rect, opener, document, frame), windowKind_(windowKind), variant_(variant) {
  type_code = static_cast<uint8_t>(windowKind);
  table_.variant = variant;
  valueLine_ = new QVResizableLineEdit(PegRect::Make(outer.left, I16(outer.bottom - 23), outer.right, outer.bottom),
                                       "", 0, kTableValueLineStyle, kTableValueLineLength);
  AddChild(valueLine_, false);
  scrollWindow_ = new TableScrollWindow(PegRect::Make(client.left, client.top, client.right, I16(client.bottom - 23)),
                                        1, variant);
  AddChild(scrollWindow_, false);
  if (variant == TableVariant::kTrace || variant == TableVariant::kDerivative) windowId_ = windowKind;
  if (variant == TableVariant::kTrace) {
    table_.startName = "iadctist";
    table_.endName = "iadctied";
    table_.stepName = "iadctipt";
    table_.item = "iadctblt";
  } else if (variant == TableVariant::kDerivative) {
    table_.item = "iadctble";
  } else if (variant != TableVariant::kFunctions) {
    // Any other variant stops here with the default view: no stored table is looked up and nothing
    // is laid out or filled.
    return;
  }
  // A change noted before the window opened makes the stored table out of date, so it is deleted
  // rather than shown. The test also clears the flag, so the same change is not handled again on
  // activation.
  if (shell::TestAndClearChangeFlag(kTableWindowKind)) DeleteStoredTable(table_);
  tableState_ = 0;
  if (StoredTableExists(table_)) {
    CollectFunctions();
    tableState_ = kTableBuiltState;
    table_.derivative = shell::GetSetupFlag(kSetupDerivative) == 1 ? 1 : 0;
    int32_t rows = 0, columns = 0;
    GetTableSize(&rows, &columns);
    // The stored table is kept only if its column count still fits the functions now collected and
    // the derivative setting. Otherwise headers and cells would not match, so the window starts
    // empty.
    if (HasFunctions() && columns != TableColumnCount(table_)) {
      DeleteStoredTable(table_);
      ClearFunctions();
      tableState_ = 0;
    }
  } else {
    ClearFunctions();
  }
  // At least one row is shown even when the area is lower than a cell: 10 / 18 gives 0, which is
  // raised to 1.
  shownRows = std::max(1, scrollWindow_->RowAreaHeight() / cellHeight);
  DrawBracket bracket(this);
  Relayout();
  FormatCell();
}

TableWindow::~TableWindow() {
  ClearFunctions();
  // Called only to clear the flags; the results are not needed.
  shell::TestAndClearChangeFlag(kTableWindowKind);
  shell::TestAndClearChangeFlag(kSummaryTableWindowKind);
}

const PegMenuDescription* TableWindow::GetMenuDescription() { return kTableWindowMenusDescription; }

PegStatusBar* TableWindow::CreateStatusBar() { return new GraphStatusBar(0); }

void TableWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The first button serves as the mark of a filled toolbar, so a second call adds nothing.
  if (toolbar == nullptr || toolbar->FindChildById(kTableCmdGConnect, false) != nullptr) return;
  for (const auto& b : kTableToolButtons) {
    auto* button = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(b.label), b.id, kToolButtonStyle,
                                       kToolButtonType, true);
    if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(button, false);
    else toolbar->AddChild(button, false);
  }
}

// The frame's "Stat Editor" item of "Window" is offered only in portrait.
void TableWindow::UpdateWindowMenu() {
  PegMenuBar* bar = MenuBar();
  // The items are found by their displayed text, so the message used here has to be the one the
  // menu was built with. Each lookup may fail, and the next then gives null as well.
  PegMenuButton* window = bar != nullptr ? bar->FindItemByText(shell::MessageTextOr(1711, "Window")) : nullptr;
  PegMenuButton* statEditor = window != nullptr ? window->FindItemByText(shell::MessageTextOr(26, "Stat Editor")) : nullptr;
  if (statEditor != nullptr) statEditor->SetEnabled(!platform::IsLandscapeScreen());
  if (bar != nullptr) bar->Invalidate();
}

void TableWindow::ClearFunctions() { table_.functions.clear(); }

void TableWindow::AddFunction(const PlotGraphRecord& record) { AddTableFunction(table_, record); }

int32_t TableWindow::ReadCell(int32_t row, int32_t column, OBCD* out) {
  return ReadSystemMatrixElement(table_.item.c_str(), row, column, out);
}

int32_t TableWindow::CollectFunctions() { return CollectEditorFunctions(table_); }

int32_t TableWindow::LoadInputList() {
  // The qualifier picks the free function of the same name; without it the method would call
  // itself.
  const int32_t code = graphtable::LoadInputList(table_);
  // Remembers the derivative setting that the cells were computed with. Resize compares it with
  // the current setting to see whether the table must be loaded again.
  builtWithDerivative_ = static_cast<uint8_t>(table_.derivative);
  displayFlags_ = static_cast<uint16_t>(table_.derivative != 0 ? 2 : 0);
  return code;
}

void TableWindow::MarkBuilt() { tableState_ = kTableBuiltState; }

// Rows and columns count from 1. onVariableColumn is a flag, and its 1 puts the cursor on the
// variable column.
void TableWindow::ResetView() { topRow = firstColumn = cursorRow = cursorColumn = onVariableColumn = 1; }

void TableWindow::DeleteTable() {
  DrawBracket bracket(this);
  DeleteStoredTable(table_);
  ClearFunctions();
  ResetView();
  Relayout();
  FormatCell();
}

// The stored table can be deleted from elsewhere while this window lives on. The functions and the
// view are then dropped with it, so that no cell is read from a table that is gone. The cells are
// refilled in either case.
void TableWindow::RefreshIfTableGone() {
  if (!StoredTableExists(table_) && HasFunctions()) {
    ClearFunctions();
    tableState_ = 0;
    ResetView();
    Relayout();
  }
  FormatCell();
}

void TableWindow::OnActivate() {
  DrawBracket bracket(this);
  QVModuleWindow::OnActivate();
  if (auto* bar = dynamic_cast<GraphStatusBar*>(StatusBar())) bar->UpdateFields();
  RefreshIfTableGone();
  // The flag is tested first, so it is cleared even when no table has been built.
  if (shell::TestAndClearChangeFlag(kTableWindowKind) && tableState_ != 0)
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(Clicked(kTableCmdReTable), this, this));
}

void TableWindow::OnActivationLost() {
  QVModuleWindow::OnActivationLost();
  // Changes noted while the table was active are dropped here, so the next activation sees only
  // those made in between.
  shell::TestAndClearChangeFlag(kTableWindowKind);
}

// Places the children, then fits the view to the new row count, and lays the table out again only
// if the size really changed. The old size must be read before the base call, which changes outer.
void TableWindow::Resize(const PegRect& rect) {
  const int32_t oldWidth = outer.right - outer.left, oldHeight = outer.bottom - outer.top;
  QVModuleWindow::Resize(rect);
  // A resize may come before the constructor has made the children.
  if (valueLine_ == nullptr || scrollWindow_ == nullptr) return;
  valueLine_->Resize(PegRect::Make(outer.left, I16(outer.bottom - 23), outer.right, outer.bottom));
  scrollWindow_->Resize(PegRect::Make(client.left, I16(client.top + topOffset_), client.right, I16(client.bottom - 23)));
  const int32_t width = outer.right - outer.left, height = outer.bottom - outer.top;
  if (platform::WindowMode() == 0 && width != oldWidth) ResetView();
  shownRows = std::max(1, scrollWindow_->RowAreaHeight() / cellHeight);
  // Fills the grid when rows would be left empty below the last one, keeping the cursor on its
  // table row. With 10 rows, topRow 8, cursorRow 2 and 5 rows shown, the cursor is on row 9;
  // topRow becomes 6 and cursorRow 9 - 6 + 1 = 4.
  if (topRow > 1 && tableRows - topRow + 1 < shownRows) {
    const int32_t row = topRow + cursorRow - 1;
    topRow = std::max(1, tableRows - shownRows + 1);
    cursorRow = row - topRow + 1;
  }
  if (width == oldWidth && height == oldHeight) return;
  DrawBracket bracket(this);
  // The derivative setting changed since the cells were laid out: the next
  // FormatCell shows the rebuilt table (empty after a failed rebuild).
  if (builtWithDerivative_ != (shell::GetSetupFlag(kSetupDerivative) == 1 ? 1 : 0) && HasFunctions()) {
    // A code other than 0 means failure. The table is then emptied, and the code waits in
    // pendingError_ for the FormatCell at the end of this method.
    if (int32_t code = LoadInputList()) {
      DeleteStoredTable(table_);
      ClearFunctions();
      tableState_ = 0;
      ResetView();
      pendingError_ = code;
    }
  }
  Relayout();
  FormatCell();
}

void TableWindow::ShowCellValue() {
  OBCD v{};
  // The variable column is matrix column 1 however far the view has scrolled. Other cells count
  // from firstColumn: with firstColumn 3, screen column 2 is matrix column 4.
  ReadCell(topRow + cursorRow - 1, cursorColumn == 1 && onVariableColumn != 0 ? 1 : firstColumn + cursorColumn - 1,
           &v);
  char text[64] = {};
  if (BcdClassify(&v) == kBcdClassFinite) ObcdToTextFull(&v, text);
  // Any value that is not finite is shown as "Error", so ObcdToTextFull gets finite numbers only.
  valueLine_->SetText(BcdClassify(&v) == kBcdClassFinite ? text : "Error");
}

void TableWindow::ClickCell(uint16_t id, PegThing* cell) {
  // Id 1100 is screen column 1, 1101 is column 2, and so on. The id tells nothing of the row.
  cursorColumn = id - 1099;
  const int32_t c = cursorColumn - 1;
  // The row is found by looking for the clicked prompt in its column. The search starts at 1
  // because entry 0 is the header; if the prompt is not found, cursorRow stays as it was.
  if (c >= 0 && c < static_cast<int32_t>(columns_.size()))
    for (size_t r = 1; r < columns_[c].size(); ++r)
      if (columns_[c][r] == cell) cursorRow = static_cast<int32_t>(r);
  onVariableColumn = id == kTableCellIdBase ? 1 : 0;
  if (HasFunctions()) {
    // Only a function's column has a graph to link to. The index passed is one less than the
    // matrix column: with firstColumn 1 and cursorColumn 3 it is 2.
    if (onVariableColumn == 0)
      NotifyGraphLink(static_cast<uint16_t>(DisplayToDataColumn(firstColumn + cursorColumn - 2)),
                      static_cast<uint16_t>(topRow + cursorRow - 1), 0);
    ShowCellValue();
  } else {
    valueLine_->SetText("");
    scrollWindow_->TitlePrompt()->SetText("");
  }
  FormatCell();
}

void TableWindow::FollowSettingsChange(uint16_t command) {
  // The status bar is updated before the visibility test below, so a hidden table also gets the
  // new settings there.
  if (command == kCmdDefaultSetup || command == kCmdBasicFormat)
    if (auto* bar = dynamic_cast<GraphStatusBar*>(StatusBar())) bar->UpdateFields();
  QVMainFrame* frame = GetMainFrame();
  PegMessageQueue* queue = PegGetMessageQueue();
  // Nothing is queued once the application is quitting.
  if (frame == nullptr || queue == nullptr || queue->IsQuitSet()) return;
  // Shown beside the active window the table is built again too: no cell
  // keeps a number of the settings before (the angle unit tapped on the
  // status bar).
  if (frame->ActiveWindow() != this && frame->GetOtherVisibleWindow() != this) return;
  // Must be 0 before ReTable is handled, or the table would not be built. The command is queued
  // rather than run here, so the base class handles the settings message first.
  tableState_ = 0;
  queue->Push(PegMessage(Clicked(kTableCmdReTable), this, this));
  CancelGraphFunctionMode();
}

// Handles settings commands first, then cell clicks, then other commands, and last the plain
// messages. A command the first switch does not know falls through to the second and so to the
// base class.
int32_t TableWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgCommand &&
      (message.iData == kCmdDefaultSetup || message.iData == kCmdBasicFormat || message.iData == kTableCmdVariableManager ||
       message.iData == kTableCmdSetupChanged || message.iData == kCmdClearAll)) {
    FollowSettingsChange(message.iData);
    return QVModuleWindow::HandleMessage(message);
  }
  // A signal message carries the control's id above four bits of signal number. An offset of
  // 0x44C2 shifted right by 4 gives 0x44C, which is id 1100.
  const uint16_t command =
      message.type >= kMsgFirstSignal ? static_cast<uint16_t>((message.type - kMsgFirstSignal) >> 4) : 0;
  const bool clicked = message.type == Clicked(command) && command != 0;
  // The grid passes its cells' clicks on to this handler. The parent test keeps out a control
  // elsewhere that happens to have the same id.
  if (clicked && command >= kTableCellIdBase && command <= kTableCellIdBase + 4 && message.source != nullptr &&
      message.source->parent == scrollWindow_) {
    ClickCell(command, message.source);
    return 0;
  }
  if (clicked) switch (command) {
      case kTableTitleId:
        if (auto* title = dynamic_cast<PegPrompt*>(message.source); title != nullptr && title->DataGet() != nullptr)
          valueLine_->SetText(title->DataGet());
        return 0;
      case kTableCmdEditorWindow:
      case kCmdTableRange:
        shell::CreateModuleWindow(command, nullptr, true, 0);
        return 0;
      case kTableCmdGConnect:
      case kTableCmdGPlot:
        // 3110 is also the summary table's G-Plot; from here the graph
        // window opens beside the table.
        OpenGraphWindowBesideTable(command, nullptr, true, 0);
        return 0;
      case kTableCmdLink:
        // One function without a number, such as a dropped one, keeps the link window from
        // opening. With no functions at all the test holds and the window opens.
        if (std::all_of(table_.functions.begin(), table_.functions.end(),
                        [](const PlotGraphRecord& f) { return f.number != 0; }))
          shell::CreateModuleWindow(kTableCmdLink, nullptr, false, 0);
        return 0;
      case kTableCmdSequenceLink:
        shell::CreateModuleWindow(kTableCmdSequenceLink, nullptr, false, 0);
        return 0;
      case kCmdTable:
        Build();
        return 0;
      case kTableCmdDeleteTable:
        if (shell::AnswerConfirms(shell::ShowMessageBox(shell::MessageTextOr(123, "Delete"),
                                                       shell::MessageTextOr(161, "Are you sure?"), kTableDeleteBoxStyle)))
          DeleteTable();
        return 0;
      case kCmdClearAll:
        if (shell::AnswerConfirms(shell::ConfirmClearAll())) DeleteTable();
        return 0;
      case kTableCmdReTable:
        CancelGraphFunctionMode();
        // A table already built is left alone. To force a new build, set tableState_ to 0 before
        // sending this command.
        if (tableState_ == 0) Build();
        return 0;
      case kTableCmdAddRow:
      case kTableCmdInsertRow:
      case kTableCmdDeleteRow:
        EditRow(command);
        return 0;
      case kTableCmdTableToList:
        if (HasFunctions()) OpenTableToList();
        return 0;
      case kTableCmdGraphPoint:
        // The sender's kind is checked before a point is asked of it, and only the table stored
        // under kTableResultName takes points.
        if (message.source != nullptr && static_cast<const PegThing*>(message.source)->type_code == kGraphWindowKind &&
            table_.item == kTableResultName) {
          OBCD x{};
          if (GraphTablePointOf(message.source, &x)) AddGraphPoint(x, message.Word(0));
        }
        return 0;
      default:
        break;
    }
  switch (message.type) {
    case kMsgPointerUp:
      // DropFromOtherWindow comes last in the condition because it acts as well as tests: it runs
      // only when this window lacks the focus and shows the system result table. If it took a
      // text, the release goes no further.
      if (unfocused_ != 0 && table_.item == kTableResultName && table_.folder == "system" && DropFromOtherWindow())
        return 0;
      break;
    case kMsgResize:
      // During a turn of the screen the resize only queues a redraw; the turn is completed when
      // that message arrives.
      if (rotationPending_ != 0)
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgRedraw, this, this));
      break;
    case kMsgRedraw:
      if (rotationPending_ != 0) {
        rotationPending_ = 0;
        UpdateWindowMenu();
        PegScreen* screen = PegGetScreen();
        // Closes one open drawing level at the end of the turn. The nesting test avoids an EndDraw
        // with no drawing open.
        if (screen != nullptr && screen->DrawNesting() > 0) screen->EndDraw();
      }
      break;
    case kMsgGainFocus: {
      // unfocused_ starts at 1, so the first focus gain takes this path too. The stored table may
      // have gone while the focus was elsewhere, hence the check.
      if (unfocused_ != 0) {
        unfocused_ = 0;
        DrawBracket bracket(this);
        UpdateWindowMenu();
        RefreshIfTableGone();
      }
      unfocused_ = 0;
      const int32_t result = QVModuleWindow::HandleMessage(message);
      // Given the focus itself (opened, a box or a menu closed), the table
      // hands it to its cursor cell.
      PegPresentationManager* manager = PegGetPresentationManager();
      PegPrompt* cell = CursorCell();
      if (manager != nullptr && manager->PeekFocus() == this && cell != nullptr) FocusCursorCell(cell);
      return result;
    }
    case kMsgLoseFocus:
      unfocused_ = 1;
      break;
    case kMsgKey:
      // Keys go to the virtual FocusCell and not on to the base class from here, so a derived
      // table changes its key handling there.
      return FocusCell(message);
    case kMsgRotationError:
      return BeginTableTurn(*this, message, &rotationPending_);
    case kMsgWindowClosing:
      // The message is taken here and does not reach the base class.
      return 0;
    default:
      break;
  }
  return QVModuleWindow::HandleMessage(message);
}

// A text dragged here from another window becomes an unnumbered function
// of the table: false when nothing was dropped.
bool TableWindow::DropFromOtherWindow() {
  std::string text, tokens;
  if (!GetDroppedGraphText(&text)) return false;
  // A text that cannot be turned into tokens brings an error box, yet the method still returns
  // true: something was dropped, so the release counts as used.
  if (!TokenTextOf(text, &tokens)) shell::ShowErrorBox(2, 0);
  else DropFunction(tokens);
  PegSetFocus(this);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(this);
  return true;
}

void TableWindow::Dump(std::FILE* out) const {
  std::fprintf(out, "table %u rows=%d columns=%d top=%d first=%d cursor=%d,%d var=%d state=%u\n", windowId_,
               tableRows, tableColumns, topRow, firstColumn, cursorColumn, cursorRow, onVariableColumn, tableState_);
  std::string header;
  // Each column must hold at least its header at index 0, since it is read without a test.
  for (size_t c = 0; c < columns_.size(); ++c) header += (c > 0 ? "|" : "") + Shown(columns_[c][0]->DataGet());
  std::fprintf(out, "header %s\n", header.c_str());
  // The first column sets how many rows are written; a shorter column adds nothing to the rows it
  // lacks. Rows are printed with their table numbers, so with topRow 6 the first is row 6.
  const size_t shown = columns_.empty() ? 0 : columns_[0].size();
  for (size_t r = 1; r < shown; ++r) {
    std::string row;
    for (size_t c = 0; c < columns_.size(); ++c)
      if (r < columns_[c].size()) row += (c > 0 ? "|" : "") + Shown(columns_[c][r]->DataGet());
    std::fprintf(out, "row %d %s\n", topRow + static_cast<int32_t>(r) - 1, row.c_str());
  }
  std::fprintf(out, "value %s\n", Shown(valueLine_->DataGet()).c_str());
  std::fprintf(out, "title %s\n", Shown(scrollWindow_->TitlePrompt()->DataGet()).c_str());
}

QVModuleWindow* CreateTableWindow(uint16_t id, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  // An existing table window is brought forward rather than a second one made. Null comes back
  // only when there is no main frame.
  QVModuleWindow* shown = frame->FindWindowByKind(kTableWindowKind);
  if (shown != nullptr) {
    frame->ActivateWindow(shown, focus);
  } else {
    QVModuleWindow* active = frame->ActiveWindow();
    shown = new TableWindow(frame->GetSplitRect(active), active, nullptr, frame, kTableWindowKind,
                            TableVariant::kFunctions);
    frame->ShowSecondaryWindow(shown, true);
    frame->ActivateWindow(shown, focus);
    // In place of the active window (the graph window's TABL) the table is
    // made the active window without taking the input focus: keys would
    // still go to the window it replaced.
    if (focus) {
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(shown);
    }
  }
  // The build runs once the window is activated, whether it was just made or already there. The
  // cast relies on windows of this kind being TableWindows.
  if (id == kCmdTable) static_cast<TableWindow*>(shown)->Build();
  return shown;
}

bool DumpTableWindow(std::FILE* out) {
  TableWindow* window = ActiveTableWindow();
  // Nothing is written unless the table is the active window and no popup covers the frame.
  if (window == nullptr || PopupCoversFrame()) return false;
  window->Dump(out);
  return true;
}

// Graph & Table's table window turns with the screen (the differential
// calculus's table pages do not).
uint8_t TableWindow::FrameTraits() const { return type_code == kTableWindowKind ? kFrameTurns : 0; }

}  // namespace graphtable
