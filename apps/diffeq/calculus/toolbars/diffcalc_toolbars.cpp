/*
 * Fills the toolbars of three graph pages and carries each choice between a page's window and its
 * graph module. A handler sorts messages by origin: one whose target is the handler's own window
 * was forwarded by the partner and is only shown, one with a source is a click in this toolbar,
 * and one aimed at the main frame is a menu command. Clicks and menu commands are forwarded with
 * an entry index, which the partner reads from the first payload word. Fill has to run before the
 * buttons can respond; until then their pointers are null and are skipped.
 */
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"

#include <array>

#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_module_window.h"
#include "framework/controls/qv_multi_button.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/menus/menu_description.h"
#include "system/messages.h"

namespace diffcalc {

namespace {

constexpr uint16_t kToolbarButtonStyle = 0x8000;
constexpr uint8_t kToolbarButtonType = 12;
constexpr uint16_t kClearRegressionCommand = 3310;
// The menu texts of the radio items.
constexpr int32_t kMoveTextId = 2800, kFixTextId = 2801, kShowTangentTextId = 3185, kHideTangentTextId = 3186;

// A command id with the label its picture is made from. The position in an array is the index that
// the windows exchange.
struct Entry {
  uint16_t id;
  const char* label;
};

// An item table of the entries, made once (its pictures live as long as the
// program), ending with the null entry.
template <size_t N>
const QVDropDownItem* Table(std::array<QVDropDownItem, N + 1>& table, const Entry (&entries)[N]) {
  // A null first picture marks a table that has not been filled; later calls return the same
  // array, so all toolbars share it.
  if (table[0].bitmap == nullptr) {
    for (size_t i = 0; i < N; ++i) table[i] = {ToolbarLabelPicture(entries[i].label), entries[i].id};
    table[N] = {nullptr, 0};
  }
  return table.data();
}

// The order has to match kToolTrace to kToolBox, because the drop-down's current index is compared
// with those values directly.
constexpr Entry kGraphToolEntries[] = {{kTraceCommand, "TRCE"},
                                       {kPanCommand, "PAN"},
                                       {kZoomInCommand, "ZIN"},
                                       {kZoomOutCommand, "ZOUT"},
                                       {kGraphToolBoxCommand, "BOX"}};
// DerivativeToolbar::IndexOf repeats this order by hand: 1311 is 0, 1309 is 1, 1308 is 2 and 1302
// is 3. Change both together.
constexpr Entry kRegressionEntries[] = {{1311, "LIN"}, {1309, "QUAD"}, {1308, "CUBE"}, {1302, "SIN"}};
constexpr Entry kPointModeEntries[] = {{3303, "MOVE"}, {3304, "FIX"}};
constexpr Entry kActivePointEntries[] = {{3305, "D"}, {3306, "E"}};
constexpr Entry kTangentEntries[] = {{3307, "TAN"}, {3308, "NTAN"}};
// One picture for the three entries of the curve set.
constexpr Entry kCurveSetEntries[] = {{3313, "FFF"}, {3314, "FFF"}, {3315, "FFF"}};

// Each size is the number of entries plus one for the closing null entry, so five tools need 6.
// Table does not compile with any other size.
std::array<QVDropDownItem, 6> graphToolTable;
std::array<QVDropDownItem, 5> regressionTable;
std::array<QVDropDownItem, 3> pointModeTable, activePointTable, tangentTable;
std::array<QVDropDownItem, 4> curveSetTable;

void Append(PegThing* toolbar, PegThing* button) {
  if (toolbar == nullptr || button == nullptr) return;
  // A QVWindow takes buttons through its own AppendButton; any other widget just gets a child.
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(button, true);
  else toolbar->AddChild(button, false);
}

QVDropDownButton* NewDropDown(const QVDropDownItem* items) {
  PegRect rect = GetToolbarButtonRect();
  return new QVDropDownButton(rect, items, 2, 1, 1, kToolbarButtonStyle);
}

void AppendBitmapButton(PegThing* toolbar, uint16_t command, const char* label) {
  Append(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(label), command, kToolbarButtonStyle,
                                      kToolbarButtonType, true));
}

// The toolbar receives the button, and the caller keeps the returned pointer to read and set its
// index.
QVMultiButton* NewMultiButton(PegThing* toolbar, const QVDropDownItem* items) {
  auto* button = new QVMultiButton(GetToolbarButtonRect(), items, kToolbarButtonStyle, false);
  Append(toolbar, button);
  return button;
}

bool IsGraphModule(const QVModuleWindow* window) { return window != nullptr && window->type_code == kGraphModuleKind; }

bool FromAppFrame(const PegMessage& message) {
  return message.target != nullptr && message.target->type_code == kTypeMainFrame;
}

// Only the low 16 bits count, so an index of -1 sent by the partner arrives as 65535.
uint16_t FirstWord(const PegMessage& message) { return static_cast<uint16_t>(message.Word(0) & 0xFFFF); }

// The forwarding of every protocol: from the graph module a post to its
// partner, from a page module a send to the graph module with the focus.
void Forward(const PegMessage& message, QVModuleWindow* window, uint16_t index) {
  if (IsGraphModule(window)) PostToOtherWindow(message, window, index);
  else SendToGraphModule(message, window, index, true);
}

void SelectTool(GraphToolState& state, int32_t index) {
  if (state.graphTools != nullptr) state.graphTools->SelectItem(index);
}

void LatchTool(GraphToolState& state, bool on) {
  if (state.graphTools != nullptr && state.graphTools->IconPart() != nullptr)
    state.graphTools->IconPart()->SetRolloverLatched(on);
}

// Without a drop-down the answer is 0, the same as Trace.
int32_t CurrentTool(const GraphToolState& state) {
  return state.graphTools != nullptr ? state.graphTools->CurrentIndex() : 0;
}

int32_t ButtonIndex(const QVMultiButton* button) {
  // The low 16 bits are taken as signed, so 0xFFFF reads as -1.
  return button != nullptr ? static_cast<int16_t>(button->Index()) : 0;
}

void ShowEntry(QVMultiButton* button, int32_t index) {
  if (button != nullptr) button->SetIndex(index);
}

void SetItemCheck(PegMenuBar* bar, int32_t textId, bool on) {
  if (bar == nullptr) return;
  // The item is found by its displayed text, so the menu must have been built from the same
  // message text.
  if (PegMenuButton* item = bar->FindItemByText(shell::MessageTextOr(textId))) item->SetCheckedSilently(on);
}

// The -1 doubles as the membership test: IsGraphToolCommand and both IndexOf maps rely on real
// tools being 0 or more.
int32_t GraphToolIndexOf(uint16_t command) {
  switch (command) {
    case kTraceCommand: return kToolTrace;
    case kPanCommand: return kToolPan;
    case kZoomInCommand: return kToolZoomIn;
    case kZoomOutCommand: return kToolZoomOut;
    case kGraphToolBoxCommand: return kToolBox;
    default: return -1;
  }
}

}  // namespace

// A widget message type is 128 + 16 * id + signal. Type 48267 less 128 is 48139, which gives id
// 3008 and, from SignalOf, signal 11. Types below 128 carry no id.
uint16_t CommandOf(const PegMessage& message) {
  return message.type >= 128 ? static_cast<uint16_t>((message.type - 128) / 16) : 0;
}

uint8_t SignalOf(const PegMessage& message) {
  return message.type >= 128 ? static_cast<uint8_t>((message.type - 128) % 16) : 0;
}

bool IsGraphToolCommand(uint16_t command) { return GraphToolIndexOf(command) >= 0; }

// Expects the drop-down to show the new choice already when a click arrives, since the tool is
// read from it and not from the command.
void OnGraphToolCommand(GraphToolState& state, const PegMessage& message, QVModuleWindow* window) {
  // The partner's choice is shown here and never sent back, or the two windows would keep
  // answering each other.
  if (message.target == window) {
    int32_t i = FirstWord(message);
    if (i == kToolTrace || i == kToolPan) {
      state.rememberedTool = static_cast<uint32_t>(i);
      state.boxPending = 0;
    } else if (i == kToolZoomIn || i == kToolZoomOut) {
      // A zoom is not a mode. With Pan remembered, an arriving 2 selects entry 1, and the
      // drop-down never rests on a zoom.
      i = static_cast<int32_t>(state.rememberedTool);
    } else if (i == kToolBox) {
      state.boxPending = 1;
    }
    SelectTool(state, i);
    return;
  }
  if (message.source == nullptr) return;
  const int32_t current = CurrentTool(state);
  const auto remembered = static_cast<uint16_t>(state.rememberedTool);
  if (IsGraphModule(window)) {
    if (current == kToolBox) {
      // The same command announces both the start and the end of a box; the first payload word
      // tells them apart.
      if (FirstWord(message) == kBoxFinished) {
        state.boxPending = 0;
        SelectTool(state, remembered);
        // The partner gets a Box command with the remembered mode as its index. With Pan that is
        // 1, so its own branch for Trace and Pan clears the pending box and shows Pan again.
        PegMessage box(PegSignalType(kGraphToolBoxCommand, kSignalClicked));
        PostToOtherWindow(box, window, remembered);
      } else {
        state.boxPending = 1;
        PostToOtherWindow(message, window, kToolBox);
      }
    } else if (current == kToolZoomIn || current == kToolZoomOut) {
      SelectTool(state, remembered);
      // The partner needs to hear of a zoom only while it still shows Box; otherwise its drop-down
      // already stands on the remembered mode.
      if (state.boxPending != 0) {
        state.boxPending = 0;
        PostToOtherWindow(message, window, remembered);
      }
    } else {
      state.rememberedTool = static_cast<uint32_t>(current);
      PostToOtherWindow(message, window, static_cast<uint16_t>(current));
    }
    return;
  }
  // From a page window every choice goes to the graph module, zooms included, because the graph
  // module carries them out.
  if (current == kToolBox) {
    state.boxPending = 1;
    SendToGraphModule(message, window, kToolBox, true);
  } else if (current == kToolZoomIn || current == kToolZoomOut) {
    SelectTool(state, remembered);
    // The index sent is the mode to return to, not the zoom's own; the command id in the message
    // still tells which zoom was chosen.
    SendToGraphModule(message, window, remembered, true);
  } else {
    state.rememberedTool = static_cast<uint32_t>(current);
    SendToGraphModule(message, window, static_cast<uint16_t>(current), true);
  }
}

void FillGraphToolButtons(GraphToolState& state, PegThing* toolbar, uint16_t extraCommand) {
  state.graphTools = NewDropDown(Table(graphToolTable, kGraphToolEntries));
  Append(toolbar, state.graphTools);
  AppendBitmapButton(toolbar, kViewWindowCommand, "VIEW");
  // 3309 gets its own label, and any other id except 0 is labelled as a range button.
  if (extraCommand == 3309) AppendBitmapButton(toolbar, extraCommand, "PRED");
  else if (extraCommand != 0) AppendBitmapButton(toolbar, extraCommand, "RNG");
}

// ---- TangentToolbar ----

void TangentToolbar::Fill(PegThing* toolbar) {
  FillGraphToolButtons(tools, toolbar, 0);
  pointMode = NewMultiButton(toolbar, Table(pointModeTable, kPointModeEntries));
  activePoint = NewMultiButton(toolbar, Table(activePointTable, kActivePointEntries));
  tangentVisibility = NewMultiButton(toolbar, Table(tangentTable, kTangentEntries));
}

int32_t TangentToolbar::GetGraphToolIndex() const { return CurrentTool(tools); }

void TangentToolbar::SetGraphToolLatched(bool on) { LatchTool(tools, on); }

// Commands of entry 0 and unknown commands both give 0, so the caller must already know that the
// command belongs to its button.
int32_t TangentToolbar::IndexOf(const PegMessage& message) {
  const uint16_t command = CommandOf(message);
  const int32_t tool = GraphToolIndexOf(command);
  if (tool >= 0) return tool;
  // Fix Point E, E and Hide Tangent are entry 1 whether clicked or sent as a
  // radio item's signal 11.
  switch (command) {
    case 3304:
    case 3306:
    case 3308: return 1;
    default: return 0;
  }
}

namespace {

// The two-state protocol with radio items on one of the tangent buttons.
void RadioProtocol(TangentToolbar& bar, QVMultiButton* button, void (TangentToolbar::*mark)(int32_t),
                   const PegMessage& message, QVModuleWindow* window) {
  int32_t index = 0;
  // The menu case comes first. It moves the button alone and leaves the check marks of the menu
  // pair as they are.
  if (FromAppFrame(message)) {
    index = TangentToolbar::IndexOf(message);
    ShowEntry(button, index);
  } else if (message.target == window) {
    (bar.*mark)(FirstWord(message));
    return;
  } else if (message.source != nullptr) {
    // The index comes from the command id rather than from the button, and mark then brings the
    // button and the menu into line with it.
    index = TangentToolbar::IndexOf(message);
    (bar.*mark)(index);
  } else {
    return;
  }
  Forward(message, window, static_cast<uint16_t>(index));
}

// The two-state protocol without radio items.
void PlainProtocol(QVMultiButton* button, const PegMessage& message, QVModuleWindow* window) {
  // There is no menu case here: a message without a source that is not aimed at this window has no
  // effect.
  if (message.target == window) {
    ShowEntry(button, FirstWord(message) & 0xFF);
  } else if (message.source != nullptr) {
    Forward(message, window, static_cast<uint16_t>(ButtonIndex(button)));
  }
}

void MarkRadioPair(PegMenuBar* bar, QVMultiButton* button, int32_t index, int32_t firstText, int32_t secondText) {
  // Any other index, such as 65535, changes nothing, so the button and the two check marks stay
  // consistent with each other.
  if (index != 0 && index != 1) return;
  ShowEntry(button, index);
  SetItemCheck(bar, firstText, index == 0);
  SetItemCheck(bar, secondText, index == 1);
}

}  // namespace

void TangentToolbar::OnPointModeCommand(const PegMessage& message, QVModuleWindow* window) {
  RadioProtocol(*this, pointMode, &TangentToolbar::SetPointMode, message, window);
}

void TangentToolbar::OnTangentCommand(const PegMessage& message, QVModuleWindow* window) {
  RadioProtocol(*this, tangentVisibility, &TangentToolbar::SetTangentVisibility, message, window);
}

void TangentToolbar::OnActivePointCommand(const PegMessage& message, QVModuleWindow* window) {
  PlainProtocol(activePoint, message, window);
}

void TangentToolbar::SetPointMode(int32_t index) { MarkRadioPair(menuBar, pointMode, index, kMoveTextId, kFixTextId); }

void TangentToolbar::SetTangentVisibility(int32_t index) {
  MarkRadioPair(menuBar, tangentVisibility, index, kShowTangentTextId, kHideTangentTextId);
}

int32_t TangentToolbar::GetPointMode() const { return ButtonIndex(pointMode); }
// Moves the button only, while SetPointMode also sets the menu's check marks. The same holds for
// the tangent pair below.
void TangentToolbar::SetPointModeIndex(int32_t index) { ShowEntry(pointMode, index); }
int32_t TangentToolbar::GetActivePoint() const { return ButtonIndex(activePoint); }
void TangentToolbar::SetActivePointIndex(int32_t index) { ShowEntry(activePoint, index); }
int32_t TangentToolbar::GetTangentVisibility() const { return ButtonIndex(tangentVisibility); }
void TangentToolbar::SetTangentVisibilityIndex(int32_t index) { ShowEntry(tangentVisibility, index); }

// Answers from the menu's check mark, not from the button, so it can differ from
// GetTangentVisibility after SetTangentVisibilityIndex.
int32_t TangentToolbar::IsTangentHidden() const {
  if (menuBar == nullptr) return 0;
  PegMenuButton* item = menuBar->FindItemByText(shell::MessageTextOr(kShowTangentTextId));
  return item != nullptr && !item->IsChecked() ? 1 : 0;
}

// Entry 1 makes E the active point; the other buttons go to entry 0. Nothing is forwarded, so the
// partner's controller is not affected.
void TangentToolbar::Reset() {
  SelectTool(tools, kToolTrace);
  SetPointMode(0);
  ShowEntry(activePoint, 1);
  SetTangentVisibility(0);
}

// ---- DerivativeToolbar ----

void DerivativeToolbar::Fill(PegThing* toolbar) {
  FillGraphToolButtons(tools, toolbar, 3309);
  regressions = NewDropDown(Table(regressionTable, kRegressionEntries));
  Append(toolbar, regressions);
}

void DerivativeToolbar::SetGraphToolLatched(bool on) { LatchTool(tools, on); }

// The -1 for the clear command means that no entry belongs to it, unlike the 0 given for unknown
// commands.
int32_t DerivativeToolbar::IndexOf(const PegMessage& message) {
  const uint16_t command = CommandOf(message);
  const int32_t tool = GraphToolIndexOf(command);
  if (tool >= 0) return tool;
  switch (command) {
    case 1311: return 0;
    case 1309: return 1;
    case 1308: return 2;
    case 1302: return 3;
    case kClearRegressionCommand: return -1;
    default: return 0;
  }
}

// Expects a graph-tool command, since the map also covers regressions: 1309 would give 1 and
// select Pan.
void DerivativeToolbar::SelectGraphToolByCommand(const PegMessage& message) { SelectTool(tools, IndexOf(message)); }

void DerivativeToolbar::OnRegressionCommand(const PegMessage& message, QVModuleWindow* window) {
  int32_t index = 0;
  if (message.target == window) {
    // A forwarded clear arrives as 65535 and leaves the drop-down alone; without the test, the
    // mask would turn it into entry 255.
    if (FirstWord(message) < 65535 && regressions != nullptr) regressions->SelectItem(FirstWord(message) & 0xFF);
    return;
  }
  // The click is tested before the menu here, so a message with a source takes its index from the
  // drop-down even when it is aimed at the main frame.
  if (message.source != nullptr) {
    index = regressions != nullptr ? regressions->CurrentIndex() : 0;
  } else if (FromAppFrame(message)) {
    index = IndexOf(message);
    // Clearing selects no entry but is still forwarded below, with -1 turned into 65535.
    if (index != -1 && regressions != nullptr) regressions->SelectItem(index);
  } else {
    return;
  }
  Forward(message, window, static_cast<uint16_t>(index));
}

// ---- DerivativeTraceToolbar ----

void DerivativeTraceToolbar::Fill(PegThing* toolbar) {
  FillGraphToolButtons(tools, toolbar, 3005);
  // The three entries look alike, so the index alone tells which curve set is chosen.
  curveSet = NewMultiButton(toolbar, Table(curveSetTable, kCurveSetEntries));
}

void DerivativeTraceToolbar::OnCurveSetCommand(const PegMessage& message, QVModuleWindow* window) {
  PlainProtocol(curveSet, message, window);
}

int32_t DerivativeTraceToolbar::TakeStoredCurveSet() {
  if (curveSetLoaded != 0) return -1;
  // Set before the read, so a failed read is not tried again either; the caller then gets whatever
  // value the reader left.
  curveSetLoaded = 1;
  int32_t value = 0;
  ReadIntegerVariableOr(kSystemFolder, kTraceGraphsVariable, value, 0, true);
  return value;
}

}  // namespace diffcalc
