// The table window's building and row editing: the editor's Table command
// and ReTable, the keys on the grid (the cursor, a typed variable value),
// T-Fact's Add, Insert and Delete, Table to List, the graph's traced point,
// a dropped function, and the notices to the graph window beside it.
#include <cstring>

#include "algebra/core/entries/image_numbers.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "numbers/obcd.h"
#include "platform/break_poll.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/cursor/graph_table_link.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/dialogs/input_dialog.h"
#include "plot/table/dialogs/store_dialog.h"
#include "plot/table/table_ids.h"
#include "plot/table/table_scroll_window.h"
#include "plot/table/table_window.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {

// Size passed for each real element, both in the table matrix and in a list made from it; image
// elements pass their own padded size instead.
constexpr uint32_t kTableNumberSize = 12;
constexpr uint8_t kTableListKind = 10;

// A key that starts typing a value.
bool IsValueInputKey(uint16_t key) {
  if (key == 0 || key == 8 || key == 9 || key == 13 || key == 27 || key == 61) return false;
  return !(key >= 600 && key <= 616) && !(key >= 650 && key <= 661);
}

// Null also when the other half holds a window of another kind, so the callers need no check of
// their own for the type.
QVModuleWindow* OtherGraphWindow(const QVModuleWindow* table) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* other = frame != nullptr ? frame->GetOtherWindow(table) : nullptr;
  return other != nullptr && other->type_code == kGraphWindowKind ? other : nullptr;
}

}  // namespace

// Queued, so the graph acts only after the current key has been dealt with. Word 0 carries the
// function index in its low half and the 1-based row in its high half: function 2, row 5 gives
// 0x00050002.
void TableWindow::NotifyGraphLink(uint16_t functionIndex, uint16_t row, uint16_t cancel) {
  QVModuleWindow* graph = OtherGraphWindow(this);
  PegMessageQueue* queue = PegGetMessageQueue();
  if (graph == nullptr || queue == nullptr) return;
  PegMessage link(PegSignalType(kTableCmdLinkRow, kSignalClicked), graph, this);
  link.SetWord(0, static_cast<uint32_t>(functionIndex) | (static_cast<uint32_t>(row) << 16));
  link.SetWord(1, cancel);
  queue->Push(link);
}

// Handled directly, unlike the link notice: the graph has taken the message when this returns.
void TableWindow::CancelGraphFunctionMode() {
  if (QVModuleWindow* graph = OtherGraphWindow(this)) {
    PegMessage leave(PegSignalType(kTableCmdLeaveMode, kSignalClicked), graph, this);
    graph->HandleMessage(leave);
  }
}

void TableWindow::RefreshGraphLink() {
  GraphPlotEngine* engine = GraphWindowEngine(OtherGraphWindow(this));
  if (engine == nullptr) return;
  DrawTableGraphs(*engine, 1, builtWithDerivative_);
  StartTableLinkCursor(*engine);
}

// Keeps each plotted graph's point count in step with a row just inserted in the matrix; EditRow
// calls it once the insertion has succeeded. It draws nothing itself.
void TableWindow::GrowTablePlotRows() {
  GraphPlotEngine* engine = GraphWindowEngine(OtherGraphWindow(this));
  if (engine == nullptr) return;
  for (int32_t i = 0; i < engine->GraphCount(); ++i)
    if (PlotGraphRecord* g = engine->MutableGraph(i)) ++g->count;
}

// The input list is loaded only when functions were collected without an error. The caller gets
// just 0 or 1, since the code itself goes into the error box.
int32_t TableWindow::Build() {
  int32_t code = CollectFunctions();
  if (code == 0) code = LoadInputList();
  if (code == 0) {
    ResetView();
    DrawBracket bracket(this);
    Relayout();
    FormatCell();
    tableState_ = kTableBuiltState;
    return 0;
  }
  DeleteTable();
  shell::ShowErrorBox(static_cast<uint32_t>(code), 0);
  tableState_ = 0;
  return 1;
}

// Recomputes the cursor's row for a new variable value. The grid row is topRow + cursorRow - 1:
// topRow 5 and cursorRow 3 give row 7. A failing evaluation removes the whole table, not just this
// row.
void TableWindow::EnterVariableValue(const OBCD& value) {
  if (int32_t code = ComputeResultRow(table_, value, topRow + cursorRow - 1)) {
    DeleteTable();
    shell::ShowErrorBox(static_cast<uint32_t>(code), 0);
    return;
  }
  FormatCell();
  RefreshGraphLink();
}

// Needs at least one function, which FocusCell checks first: the label is chosen from the first
// function's flags. The key that started the typing is passed on to the dialog, and any result but
// OK leaves the table as it was.
void TableWindow::AskVariableValue(uint16_t key) {
  const uint32_t flags = table_.functions.front().typeFlags;
  const char* label = (flags & kGraphInT) == 0
                          ? ((flags & kGraphFunctionOfY) != 0 ? shell::MessageTextOr(158, "y-value:")
                                                              : shell::MessageTextOr(157, "x-value:"))
                      : (flags & kGraphParametric) != 0 ? shell::MessageTextOr(153, "Variable:")
                                                        : shell::MessageTextOr(776, "\xed\x6e-value:");
  PegSetFocus(this);
  OBCD value{};
  if (RunInputNumbers(shell::MessageTextOr(86, "Enter Value"), label, &value, nullptr, nullptr, 0, 0, key) ==
      kButtonOk)
    EnterVariableValue(value);
}

int32_t TableWindow::FocusCell(const PegMessage& message) {
  const uint16_t key = message.iData;
  int32_t rows = 1, columns = 2;
  GetTableSize(&rows, &columns);
  if (key == kTableKeyEscape) {
    NotifyGraphLink(0, 0, 1);
    return 0;
  }
  // The range test relies on the four arrow codes being consecutive, 606 to 609.
  if (key >= kTableKeyUp && key <= kTableKeyRight) {
    DrawBracket bracket(this);
    MoveCursor(key, rows, columns);
    FormatCell();
  }
  // The resend key reports the current cell without moving. After an arrow key the cursor has
  // moved already, so the graph is told the new cell. On the variable column there is no function
  // to point at, and nothing is sent.
  if (key == kTableKeyResend || (key >= kTableKeyUp && key <= kTableKeyRight)) {
    if (onVariableColumn == 0 && HasFunctions())
      NotifyGraphLink(static_cast<uint16_t>(DisplayToDataColumn(firstColumn + cursorColumn - 2)),
                      static_cast<uint16_t>(topRow + cursorRow - 1), 0);
    return 0;
  }
  // A value can be typed only on the variable column of the result table; with another table, or
  // on a function's column, the key goes to the base window.
  if (IsValueInputKey(key) && table_.item == kTableResultName && onVariableColumn != 0 && cursorColumn == 1 &&
      HasFunctions()) {
    AskVariableValue(key);
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

void TableWindow::EditRow(uint16_t command) {
  if (!HasFunctions()) return;
  int32_t rows = 1, columns = 2;
  GetTableSize(&rows, &columns);
  const int32_t row = topRow + cursorRow - 1;  // 1-based
  if (command == kTableCmdAddRow || command == kTableCmdInsertRow) {
    if (rows >= kTableMaxRows) return;
    OBCD x{};
    // The cursor row's variable value is read before the insertion and used to compute the new
    // row. On row 3 the new row takes index 2 and becomes row 3, the old one moves to row 4, and
    // both hold the same value.
    ReadCell(row, 1, &x);
    if (McsInsertMatrixRow("system", kTableResultName, kTableNumberSize, static_cast<uint32_t>(row - 1), kElementReal) !=
        0) {
      shell::ShowErrorBox(kTableNoMemory, 0);
      return;
    }
    GrowTablePlotRows();
    if (ComputeResultRow(table_, x, row) != 0) {
      // The table is gone: shown empty, without a box.
      ClearFunctions();
      tableState_ = 0;
      ResetView();
    } else if (command == kTableCmdAddRow) {
      // Insert stays on the new row; Add steps to the row below it, scrolling when the cursor is
      // already on the last shown line.
      if (cursorRow < shownRows) ++cursorRow;
      else ++topRow;
    }
  } else {
    // The last remaining row is not removed as a row: the derivative variant drops the whole
    // stored table, the others leave it alone.
    if (rows <= 1) {
      if (variant_ == TableVariant::kDerivative) {
        DeleteStoredTable(table_);
        ClearFunctions();
        tableState_ = 0;
      }
      if (rows <= 1) return;
    }
    const int32_t index = row - 1;
    // With an offset of 4, deleting index 2 makes it 3, the index where the same row then lies.
    if (index < graphRowOffset_) --graphRowOffset_;
    if (McsDeleteMatrixRow("system", table_.item.c_str(), static_cast<uint32_t>(index)) != 0) return;
    // The cursor stood on the last row and must move to the new last one. If the view is scrolled,
    // the view moves instead of the cursor: topRow 4 and cursorRow 7 mean row 10, topRow 3 then
    // gives row 9.
    if (row == rows) {
      if (topRow == 1) --cursorRow;
      else --topRow;
    } else if (topRow > 1 && rows - 1 - topRow + 1 < shownRows) {
      // Scrolls back one row so that no blank line opens at the bottom, and moves the cursor down
      // a line to stay on its row. With 10 rows, 7 shown and topRow 4, only 6 would remain in
      // view; cursorRow 2 becomes 3, row 5 both times.
      --topRow;
      ++cursorRow;
    }
    if (cursorRow < 1) cursorRow = 1;
  }
  DrawBracket bracket(this);
  Relayout();
  FormatCell();
}

// Creates a list with one element for each table row, then fills it from the cursor's column. The
// folder and name buffers belong to this function, so they are still valid after the dialog is
// disposed of.
void TableWindow::OpenTableToList() {
  char folder[9] = {}, name[9] = {};
  StoreDialog* dialog = new StoreDialog(shell::MessageTextOr(2589, "Save Data"), folder, name, kTableListKind, 0);
  ModalRunner runner;
  runner.Attach(dialog);
  const uint16_t result = runner.Run();
  runner.Dispose();
  if (result != kButtonOk) return;
  if (McsCreateList(folder, name, kTableNumberSize, static_cast<uint32_t>(tableRows), kElementReal) != 0) {
    shell::ShowErrorBox(kTableNoMemory, 0);
    return;
  }
  if (StoreColumnToList(folder, name) != 0) {
    // StoreColumnToList has shown its box.
  }
}

int32_t TableWindow::StoreColumnToList(const char* folder, const char* name) {
  shell::BusyBegin();
  // The variable column stays at the left while the others scroll, so firstColumn must not count
  // for it. With firstColumn 4, the cursor on the variable column gives column 1, and cursorColumn
  // 2 gives column 5.
  const int32_t column = onVariableColumn != 0 && cursorColumn == 1 ? 1 : firstColumn + cursorColumn - 1;
  for (int32_t r = 1; r <= tableRows; ++r) {
    // Polled once for each row, so a long column can be stopped; the partly filled list is then
    // deleted.
    if (platform::PollCalculationBreak() != 0) {
      McsDeleteItem(folder, name);
      shell::ShowErrorBox(kTableBreak, 0);
      return 1;
    }
    OBCD v{};
    ReadCell(r, column, &v);
    if (BcdClassify(&v) == kBcdClassFinite) {
      if (McsWriteListElement(folder, name, kTableNumberSize, static_cast<uint32_t>(r - 1), kElementReal, v.b) != 0) {
        shell::ShowErrorBox(kTableNoMemory, 0);
        return 1;
      }
      continue;
    }
    // Undefined and error values: the undefined value's expression image.
    CasNumberRecord record{};
    BcdSetUndefined(&record.re);
    uint8_t* image = nullptr;
    const uint32_t status = CasConvertImageNumber(&image, &record, 2);
    uint8_t padded[64] = {};
    uint32_t size = 0;
    if (status == 0 && image != nullptr) {
      // The image begins with its size, low byte first. At most 60 bytes are accepted; a larger or
      // empty image leaves size 0, which ends the copy with the error box below.
      size = static_cast<uint32_t>(image[0] | (image[1] << 8));
      if (size > 0 && size <= sizeof padded - 4) std::memcpy(padded, image, size);
      else size = 0;
    }
    // The image has to be copied before this reset, as it may not outlive the kernel's heap.
    CasHeapReset();
    // Rounds up to a multiple of 4, so 10 becomes 12; the added bytes are zeros from the buffer's
    // initialisation.
    size = (size + 3) & ~3u;
    if (size == 0 ||
        McsWriteListElement(folder, name, size, static_cast<uint32_t>(r - 1), kElementImage, padded) != 0) {
      shell::ShowErrorBox(kTableNoMemory, 0);
      return 1;
    }
  }
  return 0;
}

// Appends the traced point as the last row, first creating a one-row table when there is none. A
// point whose type bits differ from the table's, or one that comes when the table is full, is
// dropped without a box.
void TableWindow::AddGraphPoint(const OBCD& x, uint32_t flags) {
  int32_t rows = 0, columns = 0;
  if (!HasFunctions()) {
    CollectFunctions();
    if (!HasFunctions()) return;
    // Set before the matrix is created, because the column count is taken from table_.
    table_.derivative = shell::GetSetupFlag(kSetupDerivative) == 1 ? 1 : 0;
    if (McsCreateMatrix("system", kTableResultName, kTableNumberSize, 1, static_cast<uint32_t>(TableColumnCount(table_)),
                        kElementReal) != 0)
      return;
    rows = 1;
  } else {
    if ((flags & 0x703) != (table_.functions.front().typeFlags & 0x703)) return;
    GetTableSize(&rows, &columns);
    if (rows >= kTableMaxRows) return;
    // The index is zero-based, so passing the present row count appends: with 5 rows, index 5
    // becomes row 6.
    if (McsInsertMatrixRow("system", kTableResultName, kTableNumberSize, static_cast<uint32_t>(rows), kElementReal) != 0) {
      shell::ShowErrorBox(kTableNoMemory, 0);
      return;
    }
    ++rows;
  }
  if (int32_t code = ComputeResultRow(table_, x, rows)) {
    DeleteTable();
    shell::ShowErrorBox(static_cast<uint32_t>(code), 0);
    return;
  }
  tableState_ = kTableBuiltState;
  tableRows = rows;
  cursorColumn = onVariableColumn = firstColumn = 1;
  // Shows the new row on the last line when the table is longer than the view: 12 rows with 8
  // shown give topRow 5 and cursorRow 8; 3 rows give 1 and 3.
  topRow = rows > shownRows ? rows - shownRows + 1 : 1;
  cursorRow = rows - topRow + 1;
  DrawBracket bracket(this);
  Relayout();
  FormatCell();
  shell::TestAndClearChangeFlag(kTableWindowKind);
}

// Adds a dropped expression as one more function and loads the table again. A refused drop returns
// 0 just like a successful one; another value means the load failed, and then the earlier
// functions' table is gone too.
int32_t TableWindow::DropFunction(const std::string& tokens) {
  if (static_cast<int32_t>(table_.functions.size()) >= kTableDropLimit) return 0;
  // An existing table fixes the type of what is dropped on it; the setup's type counts only for
  // the first function.
  const uint32_t flags = HasFunctions() ? table_.functions.front().typeFlags
                                        : TableTypeFlags(shell::GetSetupFlag(kSetupTableType));
  if ((flags & 0x401) == 0x401 || flags == 0) return 0;
  PlotGraphRecord record;
  record.typeFlags = flags;
  record.typeByte = HasFunctions() ? table_.functions.front().typeByte
                                   : TableTypeKind(shell::GetSetupFlag(kSetupTableType));
  record.number = 0;
  record.text = tokens;
  record.colour = 0xBDE0;
  AddFunction(record);
  if (int32_t code = LoadInputList()) {
    DeleteTable();
    shell::ShowErrorBox(static_cast<uint32_t>(code), 0);
    return code;
  }
  ResetView();
  DrawBracket bracket(this);
  Relayout();
  FormatCell();
  return 0;
}

}  // namespace graphtable
