/*
 * Shows the summary record sideways: table rows run across the screen as 80-pixel columns, while
 * x, the derivatives and f(x) stand below one another beside a column of names. Commands reach
 * HandleMessage, which has the record built or deleted; Relayout then makes new cell prompts and
 * FormatCell fills them from the record, in that order. The cursor, the first visible row and the
 * header flag are shared by drawing, keys and clicks. Selecting a value cell stores its x and
 * posts a message to the graph window beside this one, which reads the number back through a
 * registered function.
 */
#include "apps/graphtable/summary/summary_table_window.h"

#include <algorithm>

#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/summary/auto_view_window.h"
#include "apps/graphtable/summary/generated/summary_menus.h"
#include "apps/graphtable/summary/summary_evaluation.h"
#include "apps/graphtable/summary/summary_record.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/cursor/graph_table_link.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/table_window_shared.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "system/window_kinds.h"

namespace graphtable {

namespace {

constexpr uint16_t kCellStyle = 0xA041;
// Added to the screen column k, so all value cells of one column share an id and only the prompt's
// address tells their rows apart.
constexpr uint16_t kCellIdBase = 1100;
// Added to the screen row j. Rows 2 to 4 give 1201 to 1203, clear of the cell ids.
constexpr uint16_t kRowNameIdBase = 1199;
constexpr uint16_t kLinkedXMessage = 0xC388;
constexpr uint16_t kLinkedXData = 3120;
constexpr uint16_t kBlue = 0x633F, kRed = 0xF986;
// Setup byte 10: the f″ column; byte 22: Derivative/Slope.
constexpr uint32_t kSetupSecondColumn = 10;
constexpr uint32_t kSetupDerivativeSlope = 22;
// A bit of displayFlags_, not a setup value; the other bits are kept when it changes.
constexpr uint16_t kDisplaySecond = 2;
constexpr int32_t kDomain = 16;
constexpr uint16_t kDeleteBoxStyle = 0x424;
// Width held back for the row names before the 80-pixel columns are counted.
constexpr int32_t kUnusedRowNamesWidth = 37;

// The summary table's own commands and keys (the editor's shared commands
// are editor_commands.h's).
enum : uint16_t {
  kCmdLink = 3011,
  kCmdGPlot = 3110,
  kCmdDeleteTable = 3113,
  kCmdRebuildCurrent = 3114,
  kCmdEditor = 208,
  kCmdVariableManager = 1904,
  kCmdTableChanged = 3187,
  kKeySend = 602,
  kKeyUp = 606,
  kKeyDown = 607,
  kKeyLeft = 608,
  kKeyRight = 609,
  kKeyEscape = 27,
};

constexpr struct {
  uint16_t id;
  const char* label;
} kToolButtons[] = {{kCmdDraw, "GRPH"}, {kCmdGPlot, "PLOT"}, {kCmdEditor, "EDIT"},
                    {kCmdViewWindow, "VIEW"}, {kCmdTableRange, "RNG"}};

// Compares the whole text, so "-" is a falling sign but "-1" is not.
bool IsFalling(const std::string& t) {
  return t == "-" || t == "\xee\x95" || t == "\xee\x96" || t == "\xee\x6c" || t == "\xee\x6b";
}
bool IsRising(const std::string& t) {
  return t == "+" || t == "\xee\x94" || t == "\xee\x97" || t == "\xee\x69" || t == "\xee\x6a";
}

// Counts characters rather than bytes: a two-byte arrow is one character, which FormatCell relies
// on when it aligns single signs.
int32_t CharCount(const std::string& text) {
  int32_t n = 0;
  for (size_t i = 0; i < text.size(); i += static_cast<size_t>(PegCharSize(text.c_str() + i))) ++n;
  return n;
}

SummaryTableWindow* ActiveSummaryWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  // type_code takes the place of a dynamic cast, so the downcast holds only while this kind
  // belongs to this class alone.
  return active != nullptr && active->type_code == kSummaryTableWindowKind ? static_cast<SummaryTableWindow*>(active)
                                                                       : nullptr;
}

}  // namespace

SummaryTableWindow::SummaryTableWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document,
                                       QVMainFrame* frame)
    : QVModuleWindow(rect, opener, document, frame) {
  type_code = kSummaryTableWindowKind;
  // A pending change flag means that a record left from before is dropped here, ahead of the
  // existence test and the layout below, which would otherwise take it up.
  if (shell::TestAndClearChangeFlag(kSummaryTableWindowKind)) DeleteSummaryRecord();
  table_.secondOn = shell::GetSetupFlag(kSetupSecondColumn) == 1;
  displayFlags_ = table_.secondOn ? kDisplaySecond : 0;
  table_.autoRange = GetViewWindowStateFlag();
  BcdSetError(kSummaryNoValue, &linkedX_);
  // Both lines must exist before the function is loaded, because LoadFunctionFromEditor writes
  // into expression_.
  expression_ = new PegPrompt(PegRect::Make(client.left, client.top, client.right, client.top + 17), "", 0, 0x41);
  value_ = new PegPrompt(PegRect::Make(client.left, client.bottom - 17, client.right, client.bottom), "", 0, 0x41);
  AddChild(expression_, false);
  AddChild(value_, false);
  // An existing record is shown again without a new analysis; only its function text is fetched.
  // If that fails the text is emptied, which the other methods read as "no function".
  if (SummaryRecordExists() && LoadFunctionFromEditor() != 0) table_.functionText.clear();
  {
    DrawBracket bracket(this);
    Relayout();
    FormatCell();
  }
  rotating_ = 0;
}

SummaryTableWindow::~SummaryTableWindow() = default;

const PegMenuDescription* SummaryTableWindow::GetMenuDescription() { return kSummaryTableMenusDescription; }

void SummaryTableWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The draw button marks a toolbar that is already filled, so a repeated call adds nothing twice.
  if (toolbar == nullptr || toolbar->FindChildById(kCmdDraw, false) != nullptr) return;
  for (const auto& b : kToolButtons) {
    auto* button = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(b.label), b.id, kToolButtonStyle,
                                       kToolButtonType, true);
    if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(button, false);
    else toolbar->AddChild(button, false);
  }
}

void SummaryTableWindow::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  // A resize that comes before the constructor has made the two text lines has nothing to lay out.
  // They are made together, so one test covers both.
  if (expression_ == nullptr) return;
  expression_->Resize(PegRect::Make(client.left, client.top, client.right, client.top + 17));
  value_->Resize(PegRect::Make(client.left, client.bottom - 17, client.right, client.bottom));
  Relayout();
  FormatCell();
}

void SummaryTableWindow::OnActivate() {
  QVModuleWindow::OnActivate();
  // A function text without a record means that the record was deleted elsewhere; the window then
  // empties itself instead of showing a function with no table.
  if (!SummaryRecordExists() && !table_.functionText.empty()) DeleteTable();
  else FormatCell();
}

void SummaryTableWindow::OnActivationLost() {
  QVModuleWindow::OnActivationLost();
  // The result is dropped on purpose: the call is made for its clearing of the flag.
  shell::TestAndClearChangeFlag(kSummaryTableWindowKind);
}

// The record decides while it exists, even if the setup has changed since it was built. Without
// one, the display flag tells how many row names to show.
uint32_t SummaryTableWindow::TableColumns() const {
  uint32_t columns = 0, rows = 0;
  if (SummaryTableSize(&columns, &rows)) return columns;
  return (displayFlags_ & kDisplaySecond) != 0 ? 4 : 3;
}

// The count includes the header row, so 1 stands for a table without values and leaves just the
// column of names.
uint32_t SummaryTableWindow::TableRows() const {
  uint32_t columns = 0, rows = 0;
  return SummaryTableSize(&columns, &rows) ? rows : 1;
}

// Code 49 also empties the stored function text; other failures leave it to the caller.
// expressionLine_ begins with the function's own name, which later tells it from a typed text
// beginning with "y=".
int32_t SummaryTableWindow::LoadFunctionFromEditor() {
  std::string display, tokens, name;
  const int32_t code = FirstSelectedYFunction(&display, &tokens, &name);
  if (code == 49) table_.functionText.clear();
  if (code != 0) return code;
  table_.functionText = display;
  expressionLine_ = name + display;
  expression_->SetText(expressionLine_.c_str());
  return 0;
}

void SummaryTableWindow::RebuildFromEditor() {
  if (int32_t code = LoadFunctionFromEditor()) {
    // The window is emptied before the error box opens, so no old table stands behind the message.
    DeleteTable();
    shell::ShowErrorBox(code, 0);
    return;
  }
  Rebuild();
}

void SummaryTableWindow::SummariseText(const std::string& text) {
  shell::TestAndClearChangeFlag(kSummaryTableWindowKind);
  table_.functionText = text;
  // The "y=" prefix does more than label the line: the rebuild command and the link command test
  // it to recognise a text that doesn't come from the editor.
  expressionLine_ = "y=" + text;
  expression_->SetText(expressionLine_.c_str());
  Rebuild();
}

void SummaryTableWindow::Rebuild() {
  // The setup is read again at each build, since the second derivative may have been switched on
  // or off after the last one; the analysis and the row names must agree on it.
  table_.secondOn = shell::GetSetupFlag(kSetupSecondColumn) == 1;
  displayFlags_ = static_cast<uint16_t>((displayFlags_ & ~kDisplaySecond) | (table_.secondOn ? kDisplaySecond : 0));
  const int32_t code = BuildSummary(table_);
  if (code != 0) {
    // A failed build may leave a partly filled record, and its existence alone would make the
    // window display it.
    DeleteSummaryRecord();
    DeleteTable();
    shell::ShowErrorBox(code, 0);
    return;
  }
  // The new table may have fewer rows than the old one, so the view and the cursor go back to the
  // start, on the name of the first row.
  firstTableRow_ = firstTableColumn_ = cursorColumn_ = cursorRow_ = 1;
  headerSelected_ = 1;
  DrawBracket bracket(this);
  Relayout();
  FormatCell();
}

void SummaryTableWindow::DeleteTable() {
  // The record goes first, so that the layout below falls back to the size of an empty table.
  DeleteSummaryRecord();
  table_.functionText.clear();
  firstTableRow_ = firstTableColumn_ = cursorColumn_ = cursorRow_ = 1;
  headerSelected_ = 1;
  DrawBracket bracket(this);
  Relayout();
  FormatCell();
}

// Throws away all cell prompts and makes new ones for the present table size and scroll position.
// They start without text, so FormatCell has to follow.
void SummaryTableWindow::Relayout() {
  derivativeSlope_ = shell::GetSetupFlag(kSetupDerivativeSlope) == 1 ? 1 : 0;
  cellChars_ = visibleColumns_ == 2 ? 9 : visibleColumns_ == 3 ? 6 : 4;
  // Messages still queued for a prompt are removed before the prompt is destroyed, or they would
  // be delivered to a dead object.
  if (PegMessageQueue* queue = PegGetMessageQueue())
    for (const Cell& c : cells_) queue->PurgeObject(c.prompt);
  // A cell that held the focus goes: the selected cell of the new layout
  // takes it back (FocusSelectedCell), the window being active or not.
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->PeekFocus() : nullptr;
  // Must run before the prompts are destroyed. The flag is joined with its old value, so two
  // layouts in a row don't lose the fact that a cell held the focus.
  for (const Cell& c : cells_) cellHadFocus_ = cellHadFocus_ || c.prompt == focus;
  for (const Cell& c : cells_) Destroy(c.prompt, false);
  cells_.clear();
  const uint32_t columns = TableColumns(), rows = TableRows();
  const PegRect grid = PegRect::Make(client.left, client.top + 18, client.right, client.bottom - 18);
  const int32_t gridWidth = grid.right - grid.left + 1;
  columnWidth_ = 80;
  // A grid 320 wide gives (320 - 37) / 80 = 3 columns, and the names take the rest: 320 - 240 - 4
  // = 76.
  visibleColumns_ = std::min<uint32_t>(static_cast<uint32_t>(std::max<int32_t>(gridWidth - kUnusedRowNamesWidth, 0) / 80),
                                       rows);
  // Pulls the view back when the table has shrunk: with 7 rows, 3 columns and a first row of 6,
  // the first row becomes 5.
  if (firstTableRow_ + visibleColumns_ - 1 > rows && rows >= visibleColumns_) firstTableRow_ = rows - visibleColumns_ + 1;
  if (firstTableRow_ == 0) firstTableRow_ = 1;
  visibleRows_ = 4;
  const int32_t nameWidth = gridWidth - static_cast<int32_t>(visibleColumns_ * columnWidth_) - 4;
  for (uint32_t k = 0; k <= visibleColumns_; ++k) {
    // Screen column k shows table row k + firstTableRow_, because table row 1 is the header and
    // stands in the names column. With a row count of 1 the loop stops after the names.
    if (k > 0 && k + firstTableRow_ > rows) break;
    const int32_t left = k == 0 ? grid.left + 2 : grid.left + 2 + nameWidth + static_cast<int32_t>((k - 1) * columnWidth_);
    const int32_t width = k == 0 ? nameWidth : static_cast<int32_t>(columnWidth_);
    for (uint32_t j = 1; j <= visibleRows_ && j + firstTableColumn_ - 1 <= columns; ++j) {
      const int32_t top = grid.top + static_cast<int32_t>((j - 1) * rowHeight_);
      const PegRect r = PegRect::Make(left, top, left + width - 1, top + static_cast<int32_t>(rowHeight_) - 1);
      // Without a function the names share the id of the x cell; with one, the rows below x get
      // ids of their own.
      const uint16_t id = k == 0 && j > 1 && !table_.functionText.empty() ? static_cast<uint16_t>(kRowNameIdBase + j)
                                                                         : static_cast<uint16_t>(kCellIdBase + k);
      auto* prompt = new PegPrompt(r, "", id, kCellStyle);
      // A tap on the cell selects it (the window takes the click).
      prompt->signal_mask = static_cast<uint16_t>(prompt->signal_mask | (1u << kSignalClicked));
      AddChild(prompt, false);
      cells_.push_back(Cell{prompt, k, j, ""});
    }
  }
}

// The last column is tested before the second and third, so a table of three columns names its
// third f(x) and one of four names it f″(x).
std::string SummaryTableWindow::RowName(uint32_t tableColumn) const {
  const uint32_t columns = TableColumns();
  if (tableColumn == 1) return kSummaryNameX;
  if (tableColumn == columns) return kSummaryNameFunction;
  if (tableColumn == 2) return kSummaryNameDerivative;
  return kSummaryNameSecond;
}

// Gives the full text for the line at the bottom, as the cell itself may be cut to its width. In
// the names column, row 3 is the second derivative when that column is on and the function
// otherwise.
std::string SummaryTableWindow::ValueTextFor(uint32_t k, uint32_t j) const {
  if (k == 0) {
    if (j == 2) return table_.derivativeText;
    if (j == 3) return (displayFlags_ & kDisplaySecond) != 0 ? table_.secondDerivativeText : table_.functionText;
    if (j == 4) return table_.functionText;
    return "x";
  }
  if (headerSelected_ != 0) return "x";
  // The stored text is read even for a value row, where the cell shows the formatted number.
  return ReadSummaryText(j + firstTableColumn_ - 1, k + firstTableRow_, false, cellChars_);
}

void SummaryTableWindow::FormatCell() {
  const bool present = SummaryRecordExists();
  // Found once, ahead of the loop; it is null when the cursor stands on a cell that the layout
  // didn't make, and the value line then keeps its text.
  const PegPrompt* selected = SelectedCell();
  for (Cell& c : cells_) {
    uint16_t colour = 0;
    uint16_t align = kPromptTextLeft;
    const uint32_t tableColumn = c.j + firstTableColumn_ - 1;
    std::string text;
    if (c.k == 0) {
      text = RowName(tableColumn);
    } else if (present) {
      const uint32_t t = c.k + firstTableRow_;
      // Interval and value rows alternate below the header. With the outer intervals, row 2 is an
      // interval and row 3 a value; without them, row 2 is a value and row 3 an interval.
      const bool interval = table_.autoRange != 0 ? t % 2 == 0 : t % 2 == 1;
      if (interval) {
        text = ReadSummaryText(tableColumn, t, false, cellChars_);
        align = CharCount(text) == 1 ? 0 : kPromptTextLeft;
        colour = IsFalling(text) ? kBlue : IsRising(text) ? kRed : 0;
      } else {
        text = ReadSummaryText(tableColumn, t, true, cellChars_);
        // Words such as "Error" start at the left like text, while numbers line up at the right.
        align = !text.empty() && (text[0] == 'E' || text[0] == 'U') ? kPromptTextLeft : kPromptTextRight;
      }
    }
    c.text = FitTextToWidth(text, static_cast<int32_t>(columnWidth_));
    // Both alignment bits are cleared first, so an earlier alignment can't combine with the new
    // one.
    c.prompt->SetStyle(static_cast<uint16_t>((kCellStyle & ~(kPromptTextLeft | kPromptTextRight)) | align));
    // Blue or red ink for the falling and rising signs and arrows.
    if (colour != 0) c.prompt->SetColor(2, colour);
    c.prompt->SetText(c.text.c_str());
    if (c.prompt == selected) {
      // With no function, the bottom line repeats the row's name and the top line is emptied.
      if (table_.functionText.empty()) {
        valueLine_ = RowName(tableColumn);
        expressionLine_.clear();
        expression_->SetText("");
      } else {
        valueLine_ = ValueTextFor(c.k, c.j);
      }
      value_->SetText(valueLine_.c_str());
    }
  }
  // Comes after the loop, when the cells have their final text and style.
  FocusSelectedCell();
  Invalidate();
  if (IsVisible()) Draw();
}

// cursorColumn_ counts the names column as 1, hence k + 1. A names cell qualifies only while
// headerSelected_ is set, so the two must be changed together.
PegPrompt* SummaryTableWindow::SelectedCell() const {
  for (const Cell& c : cells_)
    if (c.k + 1 == cursorColumn_ && c.j == cursorRow_ && !(c.k == 0 && headerSelected_ == 0)) return c.prompt;
  return nullptr;
}

// The selected cell takes the input focus while the window holds it (the
// window itself, one of its cells, or nothing once the cell that held it
// was laid out anew, or with this the active window): the cell the user sees
// highlighted gets the keys, which pass from it to FocusCell. A press held
// keeps the focus until its release.
void SummaryTableWindow::FocusSelectedCell() {
  const bool hadFocus = cellHadFocus_;
  // The mark is used up even when one of the tests below ends the call, so it can't draw the focus
  // back at some later time.
  cellHadFocus_ = false;
  PegPrompt* cell = SelectedCell();
  PegPresentationManager* manager = PegGetPresentationManager();
  if (cell == nullptr || manager == nullptr || manager->CaptureTop() != nullptr || !cell->IsVisible()) return;
  PegThing* focus = manager->PeekFocus();
  if (focus == cell) return;
  QVMainFrame* frame = GetMainFrame();
  const bool holds = IsAncestorOf(focus) ||
                     (focus == nullptr && (hadFocus || (frame != nullptr && frame->ActiveWindow() == this)));
  if (holds) PegSetFocus(cell);
}

void SummaryTableWindow::SendLinkedX(const OBCD& value, uint32_t flag) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* other = frame != nullptr ? frame->GetOtherWindow(this) : nullptr;
  // Nothing is sent or stored unless the other window is a graph window; linkedX_ then keeps its
  // last value.
  if (other == nullptr || other->type_code != kGraphWindowKind) return;
  // The message carries only the flag. The receiver fetches the number when it handles the
  // message, so after several quick moves it reads the latest x.
  linkedX_ = value;
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    PegMessage m(kLinkedXMessage, other, this);
    m.iData = kLinkedXData;
    m.SetWord(0, flag);
    queue->Push(m);
  }
}

bool SummaryTableWindow::FocusCell(uint16_t key) {
  // An empty table has no column to move to, so the left key moves up through the names instead.
  if (key == kKeyLeft && table_.functionText.empty()) key = kKeyUp;
  const uint32_t columns = TableColumns(), rows = TableRows();
  switch (key) {
    case kKeyUp:
      if (cursorRow_ > 1) --cursorRow_;
      else if (firstTableColumn_ > 1) --firstTableColumn_;
      break;
    case kKeyDown:
      // Four screen rows hold the three or four table columns at once, so the cursor moves and the
      // scrolling branch stays idle for tables of that size.
      if (cursorRow_ < std::min(visibleRows_, columns)) ++cursorRow_;
      else if (firstTableColumn_ + visibleRows_ - 1 < columns) ++firstTableColumn_;
      break;
    case kKeyLeft:
      // Moves within the view first, then scrolls, and enters the names column only when the first
      // value row is already in view.
      if (cursorColumn_ > 2) --cursorColumn_;
      else if (firstTableRow_ > 1) --firstTableRow_;
      else if (cursorColumn_ == 2) cursorColumn_ = 1;
      headerSelected_ = cursorColumn_ == 1 ? 1 : 0;
      break;
    case kKeyRight:
      // With 7 rows and 3 columns, the cursor goes from 1 to 4, then the first row scrolls from 1
      // to 4. The cell then shows row 4 + 4 - 1 = 7, the last one.
      if (cursorColumn_ <= visibleColumns_ && cursorColumn_ + firstTableRow_ - 1 < rows) ++cursorColumn_;
      else if (firstTableRow_ + visibleColumns_ < rows) ++firstTableRow_;
      headerSelected_ = cursorColumn_ == 1 ? 1 : 0;
      break;
    case kKeyEscape: {
      OBCD none{};
      BcdSetError(kSummaryNoValue, &none);
      // Escape sends the "no value" number with flag 1, where a selected cell sends its x with
      // flag 0; the cursor stays where it is.
      SendLinkedX(none, 1);
      return true;
    }
    case kKeySend:
      break;
    default:
      return false;
  }
  // The send key changes no position, so it skips the new layout and goes straight to sending x.
  if (key != kKeySend) {
    DrawBracket bracket(this);
    Relayout();
    FormatCell();
  }
  // Table column 1 holds x, whichever screen row the cursor is on, so moving up or down sends the
  // same x again.
  if (headerSelected_ == 0) SendLinkedX(ReadSummaryValue(1, firstTableRow_ + cursorColumn_ - 1), 0);
  return true;
}

void SummaryTableWindow::ClickCell(uint16_t id, const PegThing* cell) {
  // The id gives the column at most, so the position is taken from the prompt that was clicked.
  for (const Cell& c : cells_)
    if (c.prompt == cell) {
      cursorColumn_ = c.k + 1;
      cursorRow_ = c.j;
    }
  if (id >= kRowNameIdBase + 2 && id <= kRowNameIdBase + 4) {
    cursorColumn_ = 1;
    headerSelected_ = 1;
  } else {
    // The x cell at the top of the names carries the bare base id and counts as a header too. Just
    // a click on a value cell sends an x.
    headerSelected_ = id == kCellIdBase ? 1 : 0;
    if (headerSelected_ == 0) SendLinkedX(ReadSummaryValue(1, firstTableRow_ + cursorColumn_ - 1), 0);
  }
  FormatCell();
}

void SummaryTableWindow::NotifyGraphWindow() {
  QVMainFrame* frame = GetMainFrame();
  // Looks for a graph window anywhere in the frame, unlike SendLinkedX, which takes only the one
  // beside this window.
  QVModuleWindow* graph = frame != nullptr ? frame->FindWindowByKind(kGraphWindowKind) : nullptr;
  PegMessageQueue* queue = PegGetMessageQueue();
  if (graph == nullptr || queue == nullptr) return;
  PegMessage changed(kMsgCommand, graph, this);
  changed.iData = kCmdTableChanged;
  queue->Push(changed);
}

// The frame's commands that change what the table shows (the variables,
// the View Window, the setup, the number format) rebuild it afterwards.
void SummaryTableWindow::FollowFrameCommand(uint16_t command) {
  QVMainFrame* frame = GetMainFrame();
  PegMessageQueue* queue = PegGetMessageQueue();
  if (frame == nullptr || frame->ActiveWindow() != this || queue == nullptr || queue->IsQuitSet() ||
      !SummaryRecordExists())
    return;
  if (command == kCmdViewWindow && table_.autoRange != 0 && (displayFlags_ & 1) != 0) return;
  // Queued instead of run here, because HandleMessage passes the command on to the base class only
  // after this call; the rebuild then finds the changed settings.
  queue->Push(PegMessage(Clicked(kCmdRebuildCurrent), this));
  NotifyGraphWindow();
}

int32_t SummaryTableWindow::HandleMessage(const PegMessage& message) {
  // These commands are not used up here: the base class still gets them.
  if (message.type == kMsgCommand &&
      (message.iData == kCmdVariableManager || message.iData == kCmdViewWindow ||
       message.iData == kCmdDefaultSetup || message.iData == kCmdBasicFormat)) {
    FollowFrameCommand(message.iData);
    return QVModuleWindow::HandleMessage(message);
  }
  // A signal type packs the control's id above four bits of signal code, so offsets 17600 to 17615
  // all belong to id 1100. The comparison with Clicked below then keeps the click alone.
  const uint16_t command = message.type == kMsgCommand ? message.iData
                           : message.type >= kMsgFirstSignal ? static_cast<uint16_t>((message.type - kMsgFirstSignal) >> 4)
                                                             : 0;
  const bool clicked = message.type == kMsgCommand || message.type == Clicked(command);
  if (clicked && command >= kCellIdBase && command <= kCellIdBase + 6) {
    ClickCell(command, message.source);
    return 0;
  }
  if (clicked && command >= kRowNameIdBase + 2 && command <= kRowNameIdBase + 4) {
    ClickCell(command, message.source);
    return 0;
  }
  if (clicked) switch (command) {
      case kCmdSummary:
      case kCmdTable:
        RebuildFromEditor();
        return 0;
      case kCmdDeleteTable:
        if (shell::AnswerConfirms(shell::ShowMessageBox(shell::MessageTextOr(123, "Delete"),
                                                       shell::MessageTextOr(161, "Are you sure?"), kDeleteBoxStyle)))
          DeleteTable();
        return 0;
      case kCmdClearAll:
        if (shell::AnswerConfirms(shell::ConfirmClearAll())) DeleteTable();
        return 0;
      case kCmdLink:
        if (!SummaryRecordExists()) shell::ShowErrorBox(kDomain, 0);
        else if (expressionLine_.compare(0, 2, "y=") != 0) shell::CreateModuleWindow(kCmdLink, nullptr, false, 0);
        return 0;
      case kCmdDraw:
        shell::CreateModuleWindow(kCmdDraw, nullptr, true, 0);
        return 0;
      case kCmdGPlot:
        shell::CreateModuleWindow(kCmdGPlot, nullptr, true, 0);
        return 0;
      case kCmdRebuildCurrent:
        NotifyGraphWindow();
        if (!table_.functionText.empty()) {
          // A typed text is analysed again as it stands. An editor function is loaded anew, so a
          // change made in the editor shows up.
          if (expressionLine_.compare(0, 2, "y=") == 0) Rebuild();
          else RebuildFromEditor();
        }
        return 0;
      case kCmdEditor:
      case kCmdTableRange:
        shell::CreateModuleWindow(command, nullptr, true, 0);
        return 0;
      default:
        break;
    }
  switch (message.type) {
    case kMsgKey:
      if (FocusCell(message.iData)) return 0;
      break;
    case kMsgResize:
      if (rotating_ != 0)
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgRedraw, this, this));
      break;
    case kMsgRedraw:
      if (rotating_ != 0) {
        // The turn is complete: the grid is laid out again and shown.
        rotating_ = 0;
        Relayout();
        FormatCell();
        PegScreen* screen = PegGetScreen();
        // Ends a drawing only when one is open, which keeps the nesting count balanced.
        if (screen != nullptr && screen->DrawNesting() > 0) screen->EndDraw();
      }
      break;
    case kMsgRotationError:
      return BeginTableTurn(*this, message, &rotating_);
    case kMsgGainFocus: {
      // Coming back from a lost focus, the window makes the same check as OnActivate, since the
      // record may have been deleted meanwhile.
      if (notCurrent_ != 0) {
        if (!SummaryRecordExists() && !table_.functionText.empty()) DeleteTable();
        else FormatCell();
      }
      notCurrent_ = 0;
      const int32_t result = QVModuleWindow::HandleMessage(message);
      // Given the focus itself (opened, a box or a menu closed), the window
      // hands it to the selected cell.
      PegPresentationManager* manager = PegGetPresentationManager();
      // The base class handles the message first; only if the focus then rests on the window
      // itself is it passed to a cell.
      if (manager != nullptr && manager->PeekFocus() == this) FocusSelectedCell();
      return result;
    }
    case kMsgLoseFocus:
      notCurrent_ = 1;
      break;
    default:
      break;
  }
  return QVModuleWindow::HandleMessage(message);
}

void SummaryTableWindow::Dump(std::FILE* out) const {
  // TableColumns and TableRows give fallback sizes without a record, so zeros are written here to
  // show that there is none.
  std::fprintf(out, "summary columns=%u rows=%u\n", SummaryRecordExists() ? TableColumns() : 0,
               SummaryRecordExists() ? TableRows() : 0);
  std::fprintf(out, "expression %s\n", Utf8FromCalcTextEscaped(expressionLine_.c_str()).c_str());
  std::fprintf(out, "value %s\n", Utf8FromCalcTextEscaped(valueLine_.c_str()).c_str());
  std::fprintf(out, "cursor %u %u %u\n", cursorColumn_, cursorRow_, headerSelected_);
  for (const Cell& c : cells_)
    std::fprintf(out, "cell %u %u %s\n", c.k, c.j, Utf8FromCalcTextEscaped(c.text.c_str()).c_str());
}

QVModuleWindow* CreateSummaryTableWindow(uint16_t id, QVMainFrame* frame, bool focus, intptr_t) {
  // The graph window's linked trace (Link, 3011) reads the x this window sent.
  // A queued message may outlive its source: only the shown summary table
  // is read.
  SetLinkedValueReader([](const PegThing* source, OBCD* x) {
    QVMainFrame* shownIn = GetMainFrame();
    QVModuleWindow* shown = shownIn != nullptr ? shownIn->FindWindowByKind(kSummaryTableWindowKind) : nullptr;
    // The source is only compared by address and never read, so a pointer to a destroyed window
    // does no harm.
    if (shown == nullptr || shown != source) return false;
    *x = static_cast<const SummaryTableWindow*>(shown)->LinkedX();
    return true;
  });
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  auto* window = static_cast<SummaryTableWindow*>(frame->FindWindowByKind(kSummaryTableWindowKind));
  if (window != nullptr) {
    // A window that is already open is brought forward instead of being made a second time.
    frame->ActivateWindow(window, focus);
  } else {
    QVModuleWindow* active = frame->ActiveWindow();
    window = new SummaryTableWindow(frame->GetSplitRect(active), active, nullptr, frame);
    frame->ShowSecondaryWindow(window, true);
    frame->ActivateWindow(window, focus);
  }
  // The editor's summary command shows the summary of its first selected
  // function, as its Table command shows the table.
  if (id == kSummaryWindowId) window->RebuildFromEditor();
  return window;
}

bool DumpSummaryTableWindow(std::FILE* out) {
  SummaryTableWindow* window = ActiveSummaryWindow();
  // Writes nothing unless the summary table is the active window and no popup covers the frame.
  if (window == nullptr || PopupCoversFrame()) return false;
  window->Dump(out);
  return true;
}

uint8_t SummaryTableWindow::FrameTraits() const { return type_code == kSummaryTableWindowKind ? kFrameTurns : 0; }

}  // namespace graphtable
