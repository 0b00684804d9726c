/*
 * Runs the calculator's work area, a column of math lines holding entries and results. The
 * constructor picks a history item, loads it and makes sure an entry line stands at the end; the
 * destructor saves before the lines are dropped. lines_ gives the order from top to bottom and
 * holds the same windows that are children of this one, so both must change together. Changes of
 * size or content end in Relayout, which stacks the lines and scrolls the focused one into view.
 * Messages pass through the menu and edit handlers before the switch, and those not consumed go on
 * to the base class.
 */
#include "apps/main/runcas_module_window.h"

#include <algorithm>
#include <cstring>

#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "apps/main/work_area_services.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "algebra/core/entries/guarded_entries.h"
#include "storage/memory/main_memory.h"
#include "matheditor/action_menu_commands.h"
#include "system/messages.h"
#include "apps/main/interactive_menu.h"
#include "system/window_kinds.h"

namespace {

// Signals are numbered in blocks of 16 per control id, so this value matches the execute signal of
// a line's inner window only.
constexpr uint16_t kSignalExeOfLine = kMsgFirstSignal + 16 * kMathStripInnerId + kSignalExecute;  // 35352
constexpr uint16_t kMsgLineSizeChanged = 3848;
constexpr uint16_t kMsgMathFocusTaken = 3855;
constexpr uint16_t kMsgCommandMessage = 3841;
constexpr uint16_t kKeyLineUp = 606;
constexpr uint16_t kKeyLineDown = 607;
constexpr uint16_t kMsgBackToPortrait = 68;
constexpr uint16_t kSignalWindowMenu = 36952;
constexpr uint16_t kSignalBaseMenu = 36968;
constexpr uint16_t kCmdSetupReset = 1907;
constexpr uint16_t kCmdSetupChanged = 1911;

// The name of the history item a notebook's RunCas strip redirects to.
char g_redirectName[9];

// Left equals right and top equals bottom: a starting point for a union, not a visible area.
PegRect EmptyRectAt(int16_t x, int16_t y) { return PegRect::Make(x, y, x, y); }

}  // namespace

// Returns a reference to one value shared by the whole program, so callers can assign the mode
// through it.
int32_t& MainBaseNMode() {
  static int32_t mode = 0;
  return mode;
}

// Makes a new object on each call, so no two blank lines share their content.
LMORef EmptyLineContent() { return LMORef(new StringMathObject(QVString(""))); }

RUNCASModuleWindow::RUNCASModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kWorkAreaWindowKind;
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem("@REV1", "@RUNCAS", &type, nullptr, &data, &size) == 0 && data != nullptr) {
    std::memset(g_redirectName, 0, sizeof g_redirectName);
    // At most 8 bytes are copied into 9 zeroed ones, so the name is terminated even when the
    // stored item is longer.
    std::memcpy(g_redirectName, data, std::min<uint32_t>(size, 8));
    historyFolderName_ = "@REV1";
    historyItemName_ = g_redirectName;
  } else {
    historyFolderName_ = folder != nullptr ? folder : "@APLWORK";
    historyItemName_ = item != nullptr ? item : "History";
  }
  // A pending pair overrides both the redirection and the arguments, but only when both of its
  // texts are present.
  if (PegGetPendingFileFirst() != nullptr && PegGetPendingFileSecond() != nullptr) {
    // Copied before the pending pair is cleared (clearing empties its texts).
    historyFolderName_ = PegGetPendingFileFirst();
    historyItemName_ = PegGetPendingFileSecond();
    PegSetPendingFile(nullptr, nullptr);
  }
  lineCount_ = 0;
  SetScrollMode(1);
  // The area must never open without a line to type into. Emptiness is tested before back() is
  // called, since back() on an empty vector is undefined.
  if (!LoadHistory()) {
    AddLine(EmptyLineContent(), 0, 0);
  } else if (lines_.empty() || lines_.back()->IsResultMode() || lines_.back()->IsPlaceholder()) {
    // Kept without its entry line (a refused entry is not kept).
    AddLine(EmptyLineContent(), 0, 0);
  } else {
    // The kept entry line the user typed and did not run takes the keys
    // after its text, wherever the area is shown and focused.
    lines_.back()->GetInnerWindow()->PlaceCursorAtEnd();
    Relayout();
  }
  // Comes after the lines exist, because Resize also lays them out.
  Resize(rect);
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(rect);
}

RUNCASModuleWindow::~RUNCASModuleWindow() {
  SaveHistory();
  ForgetDropDowns();
  // A turn to landscape that never reached its redraw leaves no bracket open.
  EndRotation();
  // Only forgets the pointers; no line is deleted by this call.
  lines_.clear();
}

// Tries the given content, then the stored value if one is being shown, and last an error text. A
// line is added in every case; false means that it is only a placeholder for refused content.
bool RUNCASModuleWindow::AddLine(const LMORef& content, uint8_t tabArrowMode, uint8_t decimalOverride) {
  PegRect bounds = EmptyRectAt(outer.left, outer.top);
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    if (child->type_code == kTypeLineWindow) bounds = bounds.Union(child->outer);
  }
  // The new line starts one pixel below the lowest existing one: with a lowest bottom of 40 its
  // top is 41 and its bottom 40. The rectangle has no height yet, which is left to the line's own
  // Relayout.
  const PegRect r = PegRect::Make(static_cast<int16_t>(client.left + 3), static_cast<int16_t>(bounds.bottom + 1),
                                  static_cast<int16_t>(client.right - 1), bounds.bottom);
  auto* line = new WorksheafMathWindowQV(r, tabArrowMode, 0, kMathStripBufferSize);
  line->SetDecimalOverrideByte(decimalOverride);
  MathWindowQV* inner = line->GetInnerWindow();
  line->SetResultMode(tabArrowMode == 1);
  if (!inner->SetMathObject(content) && !(showingStoredValue_ && inner->SetMathObject(StoredValueResult()))) {
    if (IsVisible()) {
      PegScreen* screen = PegGetScreen();
      // An open draw is ended before the box appears and begun again after it, so the caller's own
      // EndDraw still finds its match.
      const bool open = screen != nullptr && screen->DrawNesting() > 0;
      if (open) screen->EndDraw();
      shell::ShowErrorBox(152, 0);
      if (open) screen->BeginDraw(this);
    }
    char text[256];
    CasErrorTextBounded(text, sizeof text, 4);
    inner->SetMathObject(LMORef(new StringMathObject(QVString(text))));
    line->MarkPlaceholder();
  }
  line->Relayout();
  AddChild(line, true);
  lines_.push_back(line);
  // The line has to be in lines_ by now: focusing scrolls the focused line into view, and that
  // line is looked up in lines_.
  SetFocusLine(line);
  ++lineCount_;
  return !line->IsPlaceholder();
}

void RUNCASModuleWindow::DeleteOldestPair() {
  lineCount_ -= 2;
  for (int k = 0; k < 2 && !lines_.empty(); ++k) {
    WorksheafMathWindowQV* line = lines_.front();
    // Taken out of the list before it is destroyed, so lines_ never holds a line that is already
    // going away.
    lines_.erase(lines_.begin());
    Destroy(line, false);
  }
}

void RUNCASModuleWindow::Relayout() { RelayoutOnce(0); }

void RUNCASModuleWindow::RelayoutOnce(int depth) {
  if (lines_.empty() || first_child == nullptr || first_child->next == nullptr) return;
  int16_t y = static_cast<int16_t>(client.top + 1);
  // A first line above the client area means the column is scrolled, and its position is kept.
  // With client.top at 20 the column starts at 21, but a first line at -50 stays at -50.
  if (lines_.front()->outer.top < y) y = lines_.front()->outer.top;
  bool changed = false;
  for (WorksheafMathWindowQV* line : lines_) {
    PegRect r = line->outer;
    const int16_t height = static_cast<int16_t>(r.bottom - r.top);
    r.top = y;
    r.bottom = static_cast<int16_t>(y + height);
    r.right = static_cast<int16_t>(client.right - 1);
    if (!(r == line->outer)) {
      // Invalidated before the move as well, so that the place the line leaves is repainted.
      line->Invalidate();
      line->Resize(r);
      changed = true;
    }
    // Uses the line's rectangle after Resize and not r, so the next line follows even if the line
    // settled on another height.
    y = static_cast<int16_t>(line->outer.bottom + 1);
  }
  if (changed) {
    // The scroll bars came or went: lay out again, a bounded number of times.
    if (CheckAutoScroll() != 0 && depth + 1 < kRelayoutRepeatLimit) {
      RelayoutOnce(depth + 1);
      return;
    }
    PostRedraw();
  }
  ScrollFocusedLineIntoView();
}

void RUNCASModuleWindow::Resize(const PegRect& rect) {
  DrawBracket bracket(this);
  // This mode holds only during the base class's resize; mode 1 must be back before Relayout
  // checks the scroll bars.
  SetScrollMode(10);
  PegWindow::Resize(rect);
  SetScrollMode(1);
  if (!IsVisible()) {
    // The whole rectangle less the room of the scroll bar it keeps at all
    // times: the bar stands beside the client area, inside the window.
    client = outer;
    if (VScrollBar() != nullptr) client.right = static_cast<int16_t>(client.right - kScrollBarWidth);
  }
  Relayout();
  // The bar is told last, once the client area and the lines are settled.
  if (PegThing* bar = VScrollBar()) {
    PegMessage m(kMsgParentResized, bar, this);
    bar->HandleMessage(m);
  }
  MatchWindowMenuToOrientation();
}

int RUNCASModuleWindow::IndexOf(const PegThing* line) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i] == line) return static_cast<int>(i);
  }
  return -1;
}

// Also records the line's position in focusIndex_, counted from 1: the third line gives 3. If the
// focus is not in one of these lines the old index stays and the result is null.
WorksheafMathWindowQV* RUNCASModuleWindow::FocusedLine() {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (focus == nullptr || focus->type_code != kTypeInnerMathWindow) return nullptr;
  int32_t n = 0;
  for (WorksheafMathWindowQV* line : lines_) {
    ++n;
    if (line->GetInnerWindow() == focus) {
      focusIndex_ = n;
      return line;
    }
  }
  return nullptr;
}

// Null asks for the last line. The first line and a window that is not in the list both give null.
WorksheafMathWindowQV* RUNCASModuleWindow::LineBefore(PegThing* line) const {
  if (line == nullptr) return lines_.empty() ? nullptr : lines_.back();
  const int i = IndexOf(line);
  return i > 0 ? lines_[static_cast<size_t>(i - 1)] : nullptr;
}

// Unlike LineBefore, null has no special meaning here and gives null, as the last line does.
WorksheafMathWindowQV* RUNCASModuleWindow::LineAfter(PegThing* line) const {
  if (first_child == nullptr || first_child->next == nullptr) return nullptr;
  const int i = IndexOf(line);
  return i >= 0 && static_cast<size_t>(i + 1) < lines_.size() ? lines_[static_cast<size_t>(i + 1)] : nullptr;
}

// Relies on the lines being in order from top to bottom. With tops at 21, 60 and 99, y = 75 gives
// the second line, y = 5 the first and y = 500 the third, so a press anywhere finds a line unless
// there are none.
WorksheafMathWindowQV* RUNCASModuleWindow::LineAtY(int16_t y) const {
  if (lines_.empty()) return nullptr;
  WorksheafMathWindowQV* found = lines_.front();
  for (WorksheafMathWindowQV* line : lines_) {
    if (line->outer.top <= y) found = line;
  }
  return found;
}

WorksheafMathWindowQV* RUNCASModuleWindow::LineOfWindow(PegThing* inner) const {
  if (inner == nullptr || (inner->type_code != kTypeInnerMathWindow && inner->type_code != 'Y')) return nullptr;
  for (WorksheafMathWindowQV* line : lines_) {
    if (line->GetInnerWindow() == inner) return line;
  }
  return nullptr;
}

MathWindowQV* RUNCASModuleWindow::InnerWindowOf(PegThing* thing) {
  // The type code is what makes the cast below valid; any other kind of window gives null.
  if (thing == nullptr || thing->type_code != kTypeLineWindow) return nullptr;
  return static_cast<WorksheafMathWindowQV*>(thing)->GetInnerWindow();
}

bool RUNCASModuleWindow::IsResultLine(PegThing* thing) {
  return InnerWindowOf(thing) != nullptr && static_cast<WorksheafMathWindowQV*>(thing)->IsResultMode();
}

void RUNCASModuleWindow::SetFocusLine(PegThing* thing) {
  if (thing == nullptr) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  MathWindowQV* inner = InnerWindowOf(thing);
  // The keys go to the inner math window, not to the line around it; something that is not a line
  // takes the focus itself.
  if (manager != nullptr) manager->SetFocus(inner != nullptr ? inner : thing);
  SetFocusTarget(inner != nullptr ? static_cast<PegThing*>(inner) : thing);
  ScrollFocusedLineIntoView();
}

void RUNCASModuleWindow::FocusLineAfterCommand(PegThing* thing) {
  MathWindowQV* inner = InnerWindowOf(thing);
  PegPresentationManager* manager = PegGetPresentationManager();
  // Has to be worked out before SetFocusLine, after which the inner window normally holds the
  // focus and the question could not be answered.
  const bool held = inner != nullptr && manager != nullptr && manager->GetFocus() == inner;
  SetFocusLine(thing);
  // The entry a Delete or an executing command moves to may hold the user's
  // text: typing goes on after it, never before it. A line that held the
  // focus keeps its caret.
  if (inner != nullptr && !held && !IsResultLine(thing)) inner->MoveCursorToEndAndNotify();
}

void RUNCASModuleWindow::ScrollFocusedLineIntoView() {
  // Looked up even while the window is hidden, so focusIndex_ is brought up to date either way.
  WorksheafMathWindowQV* line = FocusedLine();
  if (line != nullptr && IsVisible()) ScrollChildIntoView(line->GetInnerWindow());
}

void RUNCASModuleWindow::RedrawAll() {
  DrawBracket bracket(this);
  Relayout();
  Resize(outer);
  Invalidate();
  Draw();
}

int32_t RUNCASModuleWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgStartRun && tellKeptHistory_) {
    // Cleared before the box opens, so a further start message does not show it again. The message
    // itself then goes on through the rest of the handler.
    tellKeptHistory_ = false;
    shell::ShowMessageBox(shell::MessageTextOr(340, "ERROR!"),
                          "A line of the history is too long or damaged and cannot be shown. The history is kept as "
                          "stored; the lines of this session are not saved.",
                          shell::kBoxStyleError);
  }
  PegPresentationManager* manager = PegGetPresentationManager();
  // Read once, before any menu runs. The commands below act on the line that had the focus when
  // the message arrived, even if a pop-up has moved it since.
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (InsertActionMenuCommand(focus, message.type)) return 0;
  if (InteractiveMenuHandler(message, focus)) {
    // A selection that is too long shows an error and is not executed; the message counts as
    // handled in both cases.
    if (InteractiveSelectionTooLong()) {
      shell::ShowErrorBox(4, 0);
    } else {
      ExecuteAfterInteractive(focus);
    }
    return 0;
  }
  // The work area has nothing of its own for an Interactive item: passed on,
  // the frame would hand the menu command back here and the item would run
  // again (a second pop-up after a Cancel).
  if (IsInteractiveItemMessage(message.type)) return 0;
  if (int32_t result = 0; HandleEditCommand(message, result)) return result;
  switch (message.type) {
    case kMsgPointerDown: {
      SetFocusLine(LineAtY(PegUnpackPoint(message.Point()).y));
      return 0;
    }
    case kMsgGainFocus:
      UpdateWindowMenu();
      SyncBaseModeFromLine(message.source);
      QVModuleWindow::HandleMessage(message);
      ScrollFocusedLineIntoView();
      return 0;
    case kMsgRedraw:
      // Closes what BeginRotation opened, then lets the base class do the actual redraw.
      EndRotation();
      break;
    case kMsgRotationError:
      return BeginRotation(message);
    case kMsgParentResized:
      Relayout();
      // Calls PegThing directly, so the module window's own handling of this message is skipped.
      PegThing::HandleMessage(message);
      return 0;
    case kMsgKey:
      // Only these two keys are consumed here; other keys reach the base class.
      if (message.iData == kKeyLineUp || message.iData == kKeyLineDown) {
        MoveFocus(message.iData == kKeyLineDown);
        return 0;
      }
      break;
    case kMsgCloseRequest:
    case kMsgPause:
      // The destructor saves too, but a paused program may not get that far. The base class still
      // sees both messages.
      SaveHistory();
      break;
    case kMsgCommandMessage:
      if (message.iData == kCmdSetupReset || message.iData == kCmdSetupChanged) {
        UpdateFocusedResultNumbers();
        RefreshStatusBar();
      }
      // Other commands are consumed as well, without any effect.
      return 0;
    case kMsgBackToPortrait:
      MatchWindowMenuToOrientation();
      break;
    case kSignalWindowMenu:
      windowMenuIndex_ = WindowMenuIndex(static_cast<uint16_t>(message.iData));
      OpenWindowFromMenu(static_cast<uint16_t>(message.iData));
      return 0;
    case kSignalBaseMenu:
      ChooseBaseNItem(static_cast<uint16_t>(message.iData));
      return 0;
    case kMsgLineSizeChanged:
      Relayout();
      // Resize gets the unchanged rectangle on purpose: it sets the client area and scroll bar
      // again and then repeats the layout.
      Resize(outer);
      PostRedraw();
      break;
    case kMsgMathFocusTaken:
      SyncBaseModeFromLine(message.source);
      RefreshStatusBar();
      break;
    case kMsgMathContentChanged:
      // What is typed into the focused line brings it back into view when
      // the user scrolled it away.
      if (WorksheafMathWindowQV* line = FocusedLine(); line != nullptr && message.source == line->GetInnerWindow())
        ScrollFocusedLineIntoView();
      break;
    case kSignalExeOfLine:
      // Zero only while ExecuteFromLine runs, and set back to 1 before the message is reported as
      // handled.
      repeatGuard_ = 0;
      ExecuteFromLine(focus);
      repeatGuard_ = 1;
      return 0;
    default:
      break;
  }
  return QVModuleWindow::HandleMessage(message);
}

// The work area stays shown on a turned screen and, as the base window,
// lets it turn.
uint8_t RUNCASModuleWindow::FrameTraits() const {
  // The | binds tighter than ?:, so the result is both flags together or 0. A window of this class
  // whose type_code was changed after construction reports 0.
  return type_code == kWorkAreaWindowKind ? kFrameTurns | kFrameTurnsAsBase : 0;
}
