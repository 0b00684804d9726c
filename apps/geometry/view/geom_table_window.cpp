/*
 * Draws the measured columns, turns taps into selection bits and runs the Edit commands. What the
 * windows share is the document's column list: the select mode toggles bits in it, the module
 * window edits it, and the table window takes both its picture and its size from it. Clipboard
 * messages and menu clicks meet in RunCommand, and a command that changes the number of columns or
 * rows must end in Refresh, which sizes the table before drawing. A drag goes another way: the
 * module window passes the request to the table, which answers with copies.
 */
#include "apps/geometry/view/geom_table_window.h"

#include <cstring>
#include <string>
#include <utility>

#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/qv_main_frame.h"
#include "framework/canvas/tz_window.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_value_text.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"

namespace geomapp {
namespace {

// The document's sizes are reused so that drawing agrees with ColumnAtX, which finds the column
// under a tap.
constexpr int32_t kWidth = GeomTableDocument::kColumnWidth;
constexpr int32_t kRow = GeomTableDocument::kRowHeight;
constexpr uint8_t kTitleFont = 23;
constexpr uint8_t kValueFont = 24;
constexpr uint16_t kTextColour = 0x0000;
// The frame's message that the drawing window answers for its views.
constexpr uint16_t kTableDrawingQuery = 30616;
constexpr uint16_t kMsgEditMenu = 41;

// Each command row carries an id that RunCommand switches on, so a new row needs a case there too.
// The null text closes the table. The rows are enabled whatever is selected; the commands cope
// with an empty selection.
const PegMenuDescription kTableEditMenu[] = {
    {"Move to Front", 1376, GeomTableModuleWindow::kCmdMoveToFront, kMenuEnabled, nullptr},
    {"", -1, 0, kMenuSeparator, nullptr},
    {"Select All", 47, GeomTableModuleWindow::kCmdSelectAll, kMenuEnabled, nullptr},
    {"Paste", 46, GeomTableModuleWindow::kCmdPaste, kMenuEnabled, nullptr},
    {"Copy", 45, GeomTableModuleWindow::kCmdCopy, kMenuEnabled, nullptr},
    {"Cut", 44, GeomTableModuleWindow::kCmdCut, kMenuEnabled, nullptr},
    {"", -1, 0, kMenuSeparator, nullptr},
    {"Clear", 118, GeomTableModuleWindow::kCmdClear, kMenuEnabled, nullptr},
    {"Delete", 123, GeomTableModuleWindow::kCmdDelete, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};

const PegMenuDescription kTableMenus[] = {
    {"Edit", kMsgEditMenu, 0, kMenuEnabled, kTableEditMenu},
    {nullptr, -1, 0, 0, nullptr},
};

// The longest column sets the height: 5 values give 18 × 5 + 16 = 106 pixels, and a table without
// columns is 16 high.
int32_t TableHeight(const GeomTableList& list) { return kRow * LargestColumnCount(list) + 16; }

// A value as the table shows it: 8 characters wide, "Undefined" for an
// indeterminate one.
std::string CellText(const OBCD& value) {
  char text[kObcdTextSize] = {};
  ObcdFormatToWidth8(value, text);
  // The test goes by the formatted text, so it depends on the wording ObcdFormatToWidth8 writes.
  if (std::strstr(text, "indeterminate") != nullptr) return "Undefined";
  return text;
}

// The kind is compared before the static_cast, because the active window may belong to another
// module.
GeomTableModuleWindow* ActiveTable() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != GeomTableModuleWindow::kWindowKind) return nullptr;
  return static_cast<GeomTableModuleWindow*>(active);
}

}  // namespace

// ---- GeomTableSelectMode --------------------------------------------------------------------

void GeomTableSelectMode::OnPointerDown(TZEvent*) {
  // GetDragData gives out columns only while the window owns the pointer.
  if (TZWindowWithPMode* window = GetWindow()) window->SetPointerOwner();
  pressed = 1;
}

void GeomTableSelectMode::OnPointerUp(TZEvent* event) {
  if (pressed == 0) return;
  // Cleared before the toggle, so one press gives one toggle. A release beside the columns yields
  // -1, which ToggleColumn ignores.
  pressed = 0;
  if (auto* table = dynamic_cast<GeomTableWindow*>(GetWindow())) table->ToggleColumn(table->ColumnAt(event->point.x));
}

void GeomTableSelectMode::GetDragData(PegClipboard*& out) {
  auto* table = dynamic_cast<GeomTableWindow*>(GetWindow());
  if (table == nullptr || !table->IsPointerOwner() || table->document == nullptr) return;
  // The clipboard gets copies, so the document keeps its own columns. out is replaced only once
  // there is something to carry; without a selection the caller keeps the object it had.
  GeomTableList copies = CopySelectedColumns(table->document->columns);
  if (copies.empty()) return;
  delete out;
  out = new TableClipboard(std::move(copies));
}

// ---- GeomTableWindow ------------------------------------------------------------------------

GeomTableWindow::GeomTableWindow(const PegRect& rect, GeomTableDocument* doc)
    : TZWindowWithPMode(rect, 0, kTZColourDefault, 1), document(doc) {
  // Layout reads the document at once, so doc must not be null.
  Layout();
  SetMode(new GeomTableSelectMode(this));
}

void GeomTableWindow::Layout() {
  const GeomTableList& list = document->columns;
  const int32_t columns = static_cast<int32_t>(list.size());
  // With columns the current left edge stays: at left 40, two columns run to 40 + 206 = 246.
  // Without columns the table goes back to 0 and has no width.
  const int16_t left = columns == 0 ? 0 : outer.left;
  PegRect r = PegRect::Make(left, outer.top, static_cast<int16_t>(left + kWidth * columns),
                            static_cast<int16_t>(outer.top + TableHeight(list)));
  Resize(r);
}

int32_t GeomTableWindow::HandleMessage(const PegMessage& message) {
  if (message.type != kMsgAskClipboardObject) return TZWindowWithPMode::HandleMessage(message);
  // A drag that left the table: the selected columns it carries.
  AnswerDragDataRequest(message);
  return 0;
}

int32_t GeomTableWindow::ColumnAt(int32_t x) const { return ColumnAtX(document->columns, x); }

void GeomTableWindow::ToggleColumn(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= document->columns.size()) return;
  // Flips bit 0 and leaves the other flag bits alone. Size and order stay the same, so no Layout
  // is needed.
  document->columns[static_cast<size_t>(index)].flags ^= 1;
  Invalidate();
  Draw();
}

// A column's inversion comes after its text and lines; done earlier, they would be painted over
// the inverted area instead of being inverted with it.
void GeomTableWindow::Draw() {
  DrawBracket bracket(this);
  TZWindowWithPMode::Draw();
  PegScreen* screen = PegGetScreen();
  const GeomTableList& list = document->columns;
  const int32_t height = TableHeight(list);
  for (size_t j = 0; j < list.size(); ++j) {
    const int32_t x = kWidth * static_cast<int32_t>(j);
    const DataSet* column = list[j].column.get();
    // An entry without a data set still gets its lines and selection, so later columns keep their
    // places.
    if (column != nullptr) {
      DrawTextAtColoured(QVPoint(static_cast<int16_t>(x + 1), 1), column->name, PegGetFont(kTitleFont), -1, 1,
                         0xE71C, kTextColour);
      // Value i starts at y = 19 + 18 × i: the first just under the heading line at 18, the third
      // at 55.
      for (int32_t i = 0; i < column->Count(); ++i)
        DrawTextAtColoured(QVPoint(static_cast<int16_t>(x + 1), static_cast<int16_t>(19 + kRow * i)),
                           QVString(CellText(column->Get(i)).c_str()), PegGetFont(kValueFont), -1, 1, 0xE71C,
                           kTextColour);
    }
    DrawSegmentColoured(QVPoint(static_cast<int16_t>(x), kRow), QVPoint(static_cast<int16_t>(x + kWidth), kRow),
                        kTextColour);
    DrawSegmentColoured(QVPoint(static_cast<int16_t>(x), 0),
                        QVPoint(static_cast<int16_t>(x), static_cast<int16_t>(height)), kTextColour);
    if (list[j].Selected() && screen != nullptr) {
      // Rectangle needs the client origin added, unlike the text and line calls above. Column 1
      // runs from client.left + 103 to client.left + 206.
      const PegRect r = PegRect::Make(static_cast<int16_t>(client.left + x), client.top,
                                      static_cast<int16_t>(client.left + x + kWidth),
                                      static_cast<int16_t>(client.top + height));
      screen->Rectangle(this, r, PegColor{0xFFFF, 0xFFFF, 1}, 0, kRopInvert);
    }
  }
}

// ---- GeomTableModuleWindow ------------------------------------------------------------------

GeomTableModuleWindow::GeomTableModuleWindow(const PegRect& rect, QVMainFrame* frame, GeomTableDocument* document)
    : QVModuleWindow(rect, nullptr, document, frame) {
  type_code = kWindowKind;
  // The table sizes itself in its constructor and becomes a child before CheckAutoScroll, so
  // scrolling can be judged by its real size.
  table_ = new GeomTableWindow(client, document);
  SetScrollMode(kScrollVAuto | kScrollHAuto);
  AddChild(table_, false);
  CheckAutoScroll();
}

const PegMenuDescription* GeomTableModuleWindow::GetMenuDescription() { return kTableMenus; }

void GeomTableModuleWindow::CopySelected() {
  // An empty selection returns before anything is set, so this call leaves the earlier clipboard
  // contents in place.
  GeomTableList copies = CopySelectedColumns(Table()->columns);
  if (copies.empty()) return;
  auto* clipboard = new TableClipboard(std::move(copies));
  // The frame is the first choice, the presentation manager the second. The object is handed to
  // the one found and deleted here only when there is neither.
  if (QVMainFrame* frame = GetMainFrame()) frame->SetClipboardContents(clipboard);
  else if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetClipboard(clipboard, false);
  else delete clipboard;
}

void GeomTableModuleWindow::Paste() {
  QVClipboard* clipboard = CurrentClipboard();
  // The format is checked first because GetData takes an untyped pointer, and a GeomTableList is
  // what kClipTableColumns expects.
  if (clipboard == nullptr || !clipboard->HasFormat(kClipTableColumns)) return;
  GeomTableList fetched;
  clipboard->GetData(&fetched, kClipTableColumns);
  // An entry owns its data set through a unique_ptr and so must be moved. Pasted columns land
  // behind the present ones.
  for (GeomTableEntry& entry : fetched) Table()->columns.push_back(std::move(entry));
}

void GeomTableModuleWindow::Redraw() {
  Invalidate();
  Draw();
}

// Commands that can change the column count or the longest column end in Refresh. Select All and
// Move to Front leave both as they are, so Redraw is enough.
bool GeomTableModuleWindow::RunCommand(uint16_t id) {
  GeomTableList& columns = Table()->columns;
  switch (id) {
    case kCmdCut:
      // The copy must come first, since DeleteSelectedColumns drops the very columns it is made
      // from.
      CopySelected();
      DeleteSelectedColumns(columns);
      Refresh();
      return true;
    case kCmdCopy:
      CopySelected();
      return true;
    case kCmdPaste:
      Paste();
      Refresh();
      return true;
    case kCmdDelete:
      DeleteSelectedColumns(columns);
      Refresh();
      return true;
    case kCmdSelectAll:
      for (GeomTableEntry& entry : columns) entry.flags |= 1;
      Redraw();
      return true;
    case kCmdClear:
      // Drops every column, selected or not, together with the data set it owns.
      columns.clear();
      Refresh();
      return true;
    case kCmdMoveToFront:
      MoveSelectedToFront(columns);
      Redraw();
      return true;
    default:
      return false;
  }
}

int32_t GeomTableModuleWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  // Clipboard messages and clicks are brought to one command id, with 0 for everything else. An id
  // RunCommand does not know falls through to the checks below and then the base class.
  const uint16_t command = type == kMsgCut     ? kCmdCut
                           : type == kMsgCopy  ? kCmdCopy
                           : type == kMsgPaste ? kCmdPaste
                           : PegSignalOf(type) == kSignalClicked ? PegSignalSource(type)
                                                                 : 0;
  if (command != 0 && RunCommand(command)) return 0;
  if (type == kMsgAskClipboardObject && table_ != nullptr) return table_->HandleMessage(message);
  // The drawing window that opened the table answers.
  if (type == kTableDrawingQuery) return Opener() != nullptr ? Opener()->HandleMessage(message) : 0;
  return QVModuleWindow::HandleMessage(message);
}

void GeomTableModuleWindow::Refresh() {
  // Layout goes first so that scrolling is judged by the new size; drawing comes last.
  if (table_ != nullptr) table_->Layout();
  CheckAutoScroll();
  Redraw();
}

void GeomTableModuleWindow::Draw() {
  DrawBracket bracket(this);
  QVModuleWindow::Draw();
}

bool DumpGeomTableWindow(std::FILE* out) {
  GeomTableModuleWindow* window = ActiveTable();
  // A popup over the frame also gives false, and nothing is written then.
  if (window == nullptr || PopupCoversFrame()) return false;
  const GeomTableList& list = window->Table()->columns;
  std::string selected;
  // With columns 0 and 2 selected this gives 0,2; with none the line shows a dash.
  for (size_t j = 0; j < list.size(); ++j)
    if (list[j].Selected()) selected += (selected.empty() ? "" : ",") + std::to_string(j);
  std::fprintf(out, "table columns=%u selected=%s\n", static_cast<unsigned>(list.size()),
               selected.empty() ? "-" : selected.c_str());
  for (const GeomTableEntry& entry : list) {
    std::string line = "column ";
    line += entry.column != nullptr && !entry.column->name.IsEmpty() ? entry.column->name.Text() : "-";
    for (int32_t i = 0; entry.column != nullptr && i < entry.column->Count(); ++i) {
      // Values go through BcdToText and not CellText, so this text need not match what the table
      // shows.
      const OBCD v = entry.column->Get(i);
      char text[48];
      BcdToText(&v, text, sizeof text);
      line += std::string(" ") + text;
    }
    std::fprintf(out, "%s\n", line.c_str());
  }
  return true;
}

}  // namespace geomapp
