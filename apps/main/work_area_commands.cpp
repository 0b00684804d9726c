// The work area's Edit-menu commands (Delete, Select All, Clear All, Clear
// All Variables), the rich copy, the helpers of the Interactive dialogs, and
// the dispatch of those messages and of the executing toolbar buttons.
#include <vector>

#include "algebra/core/variables/variable_images.h"
#include "apps/main/runcas_module_window.h"
#include "framework/draw_bracket.h"
#include "guikit/core/peg_window.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace {

// Signals of the Edit menu, the menu bar and the toolbar (widget ids 1029,
// 1030, 1914, 2401, 2404, 2413, 2415, 2416; signal 8).
constexpr uint16_t kSignalDelete = PegSignalType(1029, 8);
constexpr uint16_t kSignalSelectAll = PegSignalType(1030, 8);
constexpr uint16_t kSignalClearAll = PegSignalType(1914, 8);
constexpr uint16_t kSignalClearAllVariables = PegSignalType(2401, 8);
constexpr uint16_t kSignalShowUnevaluated = PegSignalType(2404, 8);
constexpr uint16_t kSignalToggleDecimal = PegSignalType(2413, 8);
constexpr uint16_t kSignalSettingMode = PegSignalType(2415, 8);
constexpr uint16_t kSignalSimplify = PegSignalType(2416, 8);
// The three values fit id * 16 + 136 for signal 8, for example 1029 * 16 + 136 = 16600; a change
// in the packing stops the build here.
static_assert(kSignalDelete == 16600 && kSignalClearAll == 30760 && kSignalSimplify == 38792);

constexpr uint32_t kAnswerConfirmed = 1002;

}  // namespace

// Returns true when the message was one of these commands; false leaves it to the caller. The
// result is 0 in both cases. RunToolbarAction gets the widget id, not the signal number.
bool RUNCASModuleWindow::HandleEditCommand(const PegMessage& message, int32_t& result) {
  result = 0;
  switch (message.type) {
    case kMsgPointerUp: DropAt(message); return true;
    case kSignalDelete: DeleteFocusedPair(); return true;
    case kSignalSelectAll: SelectAllInFocusedLine(); return true;
    case kSignalClearAll: ClearAllCommand(); return true;
    case kSignalClearAllVariables: shell::ConfirmClearAllVariables(); return true;
    case kSignalShowUnevaluated: ShowEntryUnevaluated(); return true;
    case kSignalToggleDecimal: RunToolbarAction(2413); return true;
    case kSignalSettingMode: RunToolbarAction(2415); return true;
    case kSignalSimplify: RunToolbarAction(2416); return true;
    default: return false;
  }
}

// An entry and the result under it go together, whichever of the two has the focus. The neighbours
// are looked up before the removal, while the line still has its place in lines_.
void RUNCASModuleWindow::DeleteFocusedPair() {
  WorksheafMathWindowQV* line = FocusedLine();
  if (line == nullptr) return;
  DrawBracket bracket(this);
  auto remove = [this](WorksheafMathWindowQV* gone) {
    // Taken out of lines_ first, so that the list holds no pointer to a destroyed line.
    lines_.erase(lines_.begin() + IndexOf(gone));
    Destroy(gone, false);
  };
  WorksheafMathWindowQV* focusAfter = nullptr;
  if (!IsResultLine(line)) {
    WorksheafMathWindowQV* result = LineAfter(line);
    focusAfter = LineAfter(result);
    remove(line);
    if (result != nullptr) {
      remove(result);
      lineCount_ -= 2;
    } else {
      // The last, empty entry line: a new one takes its place.
      --lineCount_;
      AddLine(EmptyLineContent(), 0, 0);
    }
  } else {
    WorksheafMathWindowQV* entry = LineBefore(line);
    focusAfter = LineAfter(line);
    remove(line);
    if (entry != nullptr) remove(entry);
    lineCount_ -= 2;
  }
  FocusLineAfterCommand(focusAfter);
  RedrawAll();
  // The answer is the last result that remains.
  WorksheafMathWindowQV* lastResult = nullptr;
  for (WorksheafMathWindowQV* each : lines_) {
    if (IsResultLine(each)) lastResult = each;
  }
  // With results 5 and 8, deleting the pair of 8 makes 5 the answer again; with no result left it
  // becomes 0.
  QVString answer("0");
  if (lastResult != nullptr) lastResult->GetInnerWindow()->CopyLinearText(answer, true);
  CasStoreAnswerText(answer.Text());
}

void RUNCASModuleWindow::ClearAll() {
  DrawBracket bracket(this);
  // Collected first, since destroying a child changes the list the loop walks. Children of other
  // kinds stay.
  std::vector<PegThing*> doomed;
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    if (child->type_code == kTypeLineWindow) doomed.push_back(child);
  }
  for (PegThing* child : doomed) Destroy(child, false);
  lines_.clear();
  // Without this, a history that SaveHistory leaves as stored would bring the old lines back at
  // the next load.
  McsDeleteItem(HistoryFolder(), HistoryItem());
  CasStoreAnswerText("0");
  lineCount_ = 0;
  AddLine(EmptyLineContent(), 0, 0);
  RedrawAll();
}

void RUNCASModuleWindow::SelectAllInFocusedLine() {
  WorksheafMathWindowQV* line = FocusedLine();
  if (line == nullptr) return;
  // The selection starts at position 0 and the move to the end extends it over the whole line.
  line->GetInnerWindow()->SetCursorAt(0, 1);
  line->GetInnerWindow()->MoveCursorToEnd();
}

void RUNCASModuleWindow::ClearAllCommand() {
  if (shell::ConfirmClearAll() != kAnswerConfirmed) return;
  ClearAll();
  // The focus is set before the Base-N mode, because mode 0 is stored in the line that has the
  // focus by then. The status bar comes last, after both changes.
  SetFocusLine(first_child);
  ShowFirstDropDownItems();
  MainBaseNMode() = 0;
  StoreBaseModeInLine(FocusedLine());
  RefreshStatusBar();
}

bool RUNCASModuleWindow::RenderRichCopy(QVRichCopyWriter* writer) {
  for (WorksheafMathWindowQV* line : lines_) RichCopyMathLine(writer, line);
  // The lines are added as children only after the last one has been written.
  for (WorksheafMathWindowQV* line : lines_) AddChild(line, false);
  return true;
}

void RUNCASModuleWindow::WrapSelection(MathWindowQV* window, const char* prefix) {
  if (window == nullptr || prefix == nullptr) return;
  // Only the closing parenthesis is added here, so the prefix must bring the opening one: "abs("
  // around x gives abs(x).
  window->InsertTextAround(QVString(prefix), QVString(")"));
}

void RUNCASModuleWindow::ScrollDialogClientToTop(PegWindow* client) {
  if (client == nullptr) return;
  PegThing* bar = client->VScrollBar();
  if (bar == nullptr) return;
  PegMessage scroll(kMsgScrollV, bar, client);
  // The cast through int32_t keeps the sign of a negative top: -5 travels as 0xFFFFFFFB.
  scroll.SetWord(0, static_cast<uint32_t>(static_cast<int32_t>(client->client.top)));
  scroll.iData = static_cast<uint16_t>(client->client.Height() + 1);
  bar->HandleMessage(scroll);
}
