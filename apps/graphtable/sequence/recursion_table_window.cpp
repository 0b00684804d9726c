/*
 * Shows the stored sequence matrix in the table grid and recomputes it when a display choice or a
 * setting changes. Clicks and setup commands arrive in HandleMessage; a recomputation goes through
 * Rebuild, which collects the selected formulas, has the matrix made and lays the grid out again.
 * The function list, the Σ bit of displayFlags_ and displayChoice_ together decide what a grid
 * column means, so they have to agree with the matrix that is stored. The constructor computes
 * nothing: it takes up a stored matrix or starts with an empty grid.
 */
#include "apps/graphtable/sequence/recursion_table_window.h"

#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/sequence/generated/recursion_table_menus.h"
#include "apps/graphtable/sequence/recursion_table.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "plot/table/graph_status_bar.h"
#include "plot/table/table_graph_window.h"
#include "plot/table/table_ids.h"
#include "plot/table/table_scroll_window.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "system/window_kinds.h"

namespace graphtable {

namespace {

constexpr uint16_t kSequenceRecordColour = 0xBDE0;
constexpr int32_t kSequenceRecordLineStyle = 5;
constexpr char kSubscriptN[] = "\xec\xfe";
constexpr char kSigmaCharacter[] = "\xec\x78";

constexpr struct {
  uint16_t id;
  const char* label;
} kRecursionToolButtons[] = {{kSeqCmdGConnect, "CONN"}, {kSeqCmdGPlot, "PLOT"},     {kSeqCmdGraph, "GRPH"},
                             {kSeqCmdEditor, "EDIT"},   {kCmdViewWindow, "VIEW"},   {kSeqCmdTableInput, "RNG"},
                             {kSeqCmdRunWindow, "RUN"}};

// The kind byte of a definition kind's sequence records: 9 for a(n+1), 10
// for a(n+2), 11 explicit.
uint8_t SequenceKindByte(uint32_t kind) { return kind <= kSeqKindNext1 ? 9 : kind <= kSeqKindTwo1 ? 10 : 11; }

// "a" with subscript n ("E" after it for an explicit sequence), the letter
// advanced to the sequence's.
std::string SequenceTermName(uint8_t kindByte, int32_t number) {
  // Numbers start at 1, so 1 gives "a" and 2 gives "b"; sequence 2 with kind byte 11 becomes b,
  // the subscript n and E.
  std::string name(1, static_cast<char>('a' + number - 1));
  name += kSubscriptN;
  if (kindByte == 11) name += "E";
  return name;
}

RecursionTableWindow* ActiveRecursionTable() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  // The cast rests on type_code alone. That code is one byte (3003 is 0xBBB, so 0xBB), and another
  // window kind with the same low byte would pass this test too.
  return active != nullptr && active->type_code == kRecursionTableWindowKind ? static_cast<RecursionTableWindow*>(active)
                                                                             : nullptr;
}

}  // namespace

RecursionTableWindow::RecursionTableWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document,
                                           QVMainFrame* frame)
    : TableWindow(rect, opener, document, frame, kRecursionTableWindowId, TableVariant::kOther) {
  type_code = kRecursionTableWindowKind;
  windowId_ = kRecursionTableWindowId;
  table_.folder = "system";
  table_.item = kSequenceResultName;
  // A raised change flag discards the stored matrix. This has to come before the existence test,
  // or the branch below would take up a matrix that is about to go.
  if (shell::TestAndClearChangeFlag(kTableWindowKind)) DeleteStoredTable(table_);
  if (StoredTableExists(table_)) {
    // Headers come from the function list and not from the matrix, so a matrix computed earlier
    // needs the list collected again.
    CollectFunctions();
    tableState_ = kRecursionTableBuiltState;
    displayChoice_ = static_cast<uint32_t>(GetSequenceDisplayChoice());
    displayFlags_ = static_cast<uint16_t>(shell::GetSetupFlag(kSetupSigmaDisplay) == 1 ? 2 : 0);
  } else {
    ClearFunctions();
    tableState_ = 0;
    displayChoice_ = 0;
  }
  // A row area lower than one cell divides to 0; at least one row is kept.
  shownRows = std::max(1, scrollWindow_->RowAreaHeight() / cellHeight);
  DrawBracket bracket(this);
  Relayout();
  FormatCell();
}

const PegMenuDescription* RecursionTableWindow::GetMenuDescription() { return kRecursionTableMenusDescription; }

void RecursionTableWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The first button of the list stands for the whole set: when it is already there, a second call
  // adds nothing.
  if (toolbar == nullptr || toolbar->FindChildById(kSeqCmdGConnect, false) != nullptr) return;
  for (const auto& b : kRecursionToolButtons) {
    auto* button = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(b.label), b.id, kToolButtonStyle,
                                       kToolButtonType, true);
    if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(button, false);
    else toolbar->AddChild(button, false);
  }
}

// Fills the function list with the selected definitions of the current kind, in the order a, b, c.
// An index into the list therefore counts selected sequences, not letters: with a and c selected,
// c has index 1 but keeps number 3, from which its name is built.
int32_t RecursionTableWindow::CollectFunctions() {
  ClearFunctions();
  const uint32_t kind = CurrentTableKind();
  for (int32_t number = 1; number <= kSequenceCount; ++number) {
    const char* text = nullptr;
    uint8_t selected = 0;
    if (!FindSequenceFormula(number, &text, &selected, kind) || selected == 0) continue;
    PlotGraphRecord record;
    record.text = text;
    record.number = number;
    record.typeByte = SequenceKindByte(kind);
    record.typeFlags = 0x908;
    record.lineStyle = kSequenceRecordLineStyle;
    record.colour = kSequenceRecordColour;
    AddFunction(record);
  }
  return 0;
}

int32_t RecursionTableWindow::GroupColumns() const {
  return SequenceColumnsPerGroup(Sigma(), static_cast<int32_t>(displayChoice_));
}

// With two columns per group, columns 1 and 2 give index 0, columns 3 and 4 give index 1. Column 0
// holds n and must be handled by the caller beforehand: −1 divided by 2 truncates to 0, which
// would name the first sequence.
int32_t RecursionTableWindow::DisplayToDataColumn(int32_t column) { return (column - 1) / GroupColumns(); }

// Gives the term column, the first of the group: index 1 with two columns per group is column 3.
int32_t RecursionTableWindow::DataToDisplayColumn(int32_t sequenceIndex) { return sequenceIndex * GroupColumns() + 1; }

void RecursionTableWindow::BuildParametricHeaders(int32_t column, std::string* out) {
  if (column == 0) {
    *out = "n";
    return;
  }
  if (table_.functions.empty()) {
    *out = std::string("a") + kSubscriptN;
    if (shell::GetSetupFlag(kSetupSequenceKind) == 4) *out += "E";
    return;
  }
  const int32_t index = DisplayToDataColumn(column);
  if (index < 0 || index >= static_cast<int32_t>(table_.functions.size())) {
    out->clear();
    return;
  }
  const PlotGraphRecord& record = table_.functions[index];
  // The column's place in its group: the term, the Σ, then the comparisons.
  int32_t place = (column - 1) % GroupColumns();
  if (place == 0) {
    *out = SequenceTermName(record.typeByte, record.number);
    return;
  }
  if (Sigma() && place == 1) {
    *out = std::string(kSigmaCharacter) + SequenceTermName(record.typeByte, record.number);
    return;
  }
  // Makes place count from the first comparison column. With Σ, display choice 3 and four columns
  // per group, column 8 has index 7 / 4 = 1 and place 7 % 4 = 3, which becomes 1 and selects
  // message 799.
  place -= Sigma() ? 2 : 1;
  int32_t message = 0;
  switch (displayChoice_) {
    case 1: message = 798; break;
    case 2: message = 799; break;
    case 3: message = place == 0 ? 798 : 799; break;
    case 4: message = 800; break;
    default: break;
  }
  // The eight empty entries let the message number minus 790 serve as the index: 798 gives 8,
  // "Dfrn". A new message number in the switch above must stay within 790 to 800 or extend this
  // list.
  static const char* const kFallback[] = {"", "", "", "", "", "", "", "", "Dfrn", "Quot", "Sum"};
  *out = message != 0 ? shell::MessageTextOr(message, kFallback[message - 790]) : "";
}

void RecursionTableWindow::BuildColumnHeaders(int32_t column, uint16_t colour) {
  PegPrompt* title = scrollWindow_->TitlePrompt();
  std::string text;
  const int32_t index = column == 0 ? -1 : DisplayToDataColumn(column);
  // The title shows the formula of the cursor's sequence as label=formula. It is emptied in the n
  // column and for an index beyond the list, since text is still set below.
  if (column != 0 && onVariableColumn == 0 && index >= 0 && index < static_cast<int32_t>(table_.functions.size())) {
    const PlotGraphRecord& record = table_.functions[index];
    // The kind byte no longer tells the two variants of a recursion kind apart. The first variant
    // will do, because SequenceLabelText gives both the same label.
    const uint32_t kind = record.typeByte == 9 ? kSeqKindNext0 : record.typeByte == 10 ? kSeqKindTwo0 : kSeqKindExplicit;
    text = SequenceLabelText(kind, record.number, 0);
    QVString shown;
    DetokeniseToQVString(&shown, reinterpret_cast<const uint8_t*>(record.text.c_str()));
    text += "=";
    text += shown.Text();
  }
  title->SetColor(1, colour);
  title->SetText(text.c_str());
}

// Recomputes with the current settings. The Σ bit and the function list are refreshed first, as
// the grid is laid out from them; displayChoice_ is not read again here, so a caller that changes
// the choice sets it beforehand. An empty selection skips the computation and reports code 52.
int32_t RecursionTableWindow::Rebuild() {
  displayFlags_ = static_cast<uint16_t>(shell::GetSetupFlag(kSetupSigmaDisplay) == 1 ? 2 : 0);
  CollectFunctions();
  int32_t code = kSeqNothingSelected;
  if (!table_.functions.empty()) code = MakeRecursionTable();
  if (code == 0) {
    ResetView();
    DrawBracket bracket(this);
    Relayout();
    FormatCell();
    tableState_ = kRecursionTableBuiltState;
    return 0;
  }
  // The old matrix goes before the box appears, so no earlier result stays in the grid under an
  // error.
  DeleteTable();
  shell::ShowErrorBox(code, 0);
  tableState_ = 0;
  return 1;
}

int32_t RecursionTableWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgCommand &&
      (message.iData == kCmdDefaultSetup || message.iData == kCmdBasicFormat || message.iData == kTableCmdVariableManager ||
       message.iData == kTableCmdSetupChanged || message.iData == kCmdClearAll)) {
    if (message.iData == kCmdDefaultSetup || message.iData == kCmdBasicFormat)
      if (auto* bar = dynamic_cast<GraphStatusBar*>(StatusBar())) bar->UpdateFields();
    QVMainFrame* frame = GetMainFrame();
    PegMessageQueue* queue = PegGetMessageQueue();
    if (frame != nullptr && frame->ActiveWindow() == this && queue != nullptr && !queue->IsQuitSet()) {
      // The rebuild is queued as a click on ReTable instead of being run here, so this command
      // finishes first. A window that is not active queues nothing.
      queue->Push(PegMessage(Clicked(kSeqCmdReTable), this, this));
      CancelGraphFunctionMode();
    }
    // Calls the module window's handler directly and so passes over the table window's own
    // handling of these commands.
    return QVModuleWindow::HandleMessage(message);
  }
  // A signal message carries its control id above the low four bits. The shift recovers the id,
  // and comparing with Clicked(command) then rejects the id's other signals.
  const uint16_t command =
      message.type >= kMsgFirstSignal ? static_cast<uint16_t>((message.type - kMsgFirstSignal) >> 4) : 0;
  if (command != 0 && message.type == Clicked(command)) {
    switch (command) {
      case kSeqCmdTableInput:
      case kSeqCmdEditor:
      case kSeqCmdRunWindow:
      case kSeqCmdGConnect:
      case kSeqCmdGPlot:
      case kSeqCmdGraph:
        shell::CreateModuleWindow(command, nullptr, true, 0);
        return 0;
      case kSeqCmdReTable:
        CancelGraphFunctionMode();
        Rebuild();
        return 0;
      default:
        if (command >= kSeqCmdDisplayFirst && command <= kSeqCmdDisplayLast) {
          // The choice is stored for the computation, which takes no argument, and kept in the
          // member for the column mapping. Command 3106 gives choice 2.
          SetSequenceDisplayChoice(command - kSeqCmdDisplayFirst);
          displayChoice_ = command - kSeqCmdDisplayFirst;
          Rebuild();
          return 0;
        }
        break;
    }
  }
  return TableWindow::HandleMessage(message);
}

QVModuleWindow* CreateRecursionTableWindow(uint16_t id, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  // A frame has one recursion table: an existing one is brought forward, otherwise a new one
  // shares the frame with the active window, which becomes its opener.
  QVModuleWindow* shown = frame->FindWindowByKind(kRecursionTableWindowKind);
  if (shown != nullptr) {
    frame->ActivateWindow(shown, focus);
  } else {
    QVModuleWindow* active = frame->ActiveWindow();
    shown = new RecursionTableWindow(frame->GetSplitRect(active), active, nullptr, frame);
    frame->ShowSecondaryWindow(shown, true);
    frame->ActivateWindow(shown, focus);
  }
  // A display command is passed on as a click once the window exists, so it selects the columns
  // and rebuilds. Opening by 3003 leaves the matrix as it is.
  if (id >= kSeqCmdDisplayFirst && id <= kSeqCmdDisplayLast)
    shown->HandleMessage(PegMessage(Clicked(id), shown, shown));
  return shown;
}

bool DumpRecursionTableWindow(std::FILE* out) {
  RecursionTableWindow* window = ActiveRecursionTable();
  if (window == nullptr || PopupCoversFrame()) return false;
  window->Dump(out);
  return true;
}

}  // namespace graphtable
