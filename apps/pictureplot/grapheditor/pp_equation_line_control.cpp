/*
 * Builds and runs one equation line: a tick box beside a labelled math input, with the line's
 * height fitted to that input. Create reads the stored record of an index, AddLine puts its text
 * into an input window, and Relayout and Layout settle the sizes. HandleMessage leads content and
 * size messages back to Relayout, tick signals to the two signal handlers and keys to
 * PPNavigateFocus. The line's id doubles as its index, which picks its slot in windows, its box id
 * and the number sent to the parent.
 */
#include "apps/pictureplot/grapheditor/pp_equation_line_control.h"

#include "apps/pictureplot/grapheditor/graph_editor_store.h"
#include "apps/pictureplot/grapheditor/graph_line_icons.h"
#include "apps/pictureplot/grapheditor/pp_labeled_math_window.h"
#include "framework/draw_bracket.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "matheditor/math_window.h"
#include "matheditor/rows/field_focus.h"

namespace {

constexpr uint16_t kCheckBoxStyle = 0xA000;
constexpr int16_t kCheckBoxSize = 24;

struct LineLabel {
  int32_t index;
  int32_t messageId;
  const char* text;
};
constexpr LineLabel kLineLabels[5] = {{0, 0, "py1"}, {1, 0, "py2"}, {2, 0, "py3"}, {3, 0, "py4"}, {4, 0, "py5"}};

// The box ids run from 2251 to 2255, one a line index, and two notification codes count for each
// tick state. The match is on the whole id range, not on one line's own box.
bool IsTickBoxSignal(uint16_t type, uint8_t wanted1, uint8_t wanted2) {
  for (uint16_t box = kPPTickBoxFirstId; box < kPPTickBoxFirstId + 5; ++box)
    if (type == PegSignalType(box, wanted1) || type == PegSignalType(box, wanted2)) return true;
  return false;
}

}  // namespace

void AnnounceNewSize(PegThing* thing, const PegRect& oldOuter) {
  PegThing* parent = thing->parent;
  if (parent == nullptr) return;
  // Queued rather than called, so the parent refits after the current resize has returned. The
  // thing goes along as the source, which a receiving line compares with itself.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgMathSizeChanged, parent, thing));
  if (!thing->IsVisible()) return;
  if (PegScreen* screen = PegGetScreen()) {
    // Both rectangles are needed: when a thing shrinks from 60 rows to 40, only the old one covers
    // the 20 rows it gave up.
    screen->Invalidate(oldOuter);
    screen->Invalidate(thing->outer);
  }
  parent->Draw();
}

int32_t PPNavigateFocus(PegThing* window, const PegMessage& message) {
  // Escape is the dialog's (its Close): passed up, never kept by a line.
  if (message.iData == kKeyEsc) return window->parent != nullptr ? window->parent->HandleMessage(message) : 0;
  if (message.iData != rows::kKeyTab && message.iData != rows::kKeyUp && message.iData != rows::kKeyDown) return 0;
  PegPresentationManager* manager = PegGetPresentationManager();
  // Kept so that a focus move which the search does not report through its result can still be
  // noticed below.
  PegThing* before = manager != nullptr ? manager->GetFocus() : nullptr;
  PegThing* found = rows::MoveFieldFocus(window, message);
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (found != nullptr) {
    // The type code is what allows the cast. A focus in any other kind of thing gets neither the
    // cursor move nor the scrolling.
    if (focus != nullptr && focus->type_code == kTypeMathWindow) {
      static_cast<MathWindowQV*>(focus)->MoveCursorToEnd();
      rows::ScrollFieldIntoView(found);
    }
    return 0;
  }
  // A search one level up gave the focus to a thing with nothing inside it:
  // the move is done.
  if (focus != before) return 0;
  // No line that way (Down or Tab on the last line, Up on the first): the
  // focus stays. Passed on, the dialog's own Tab would give it to the
  // invisible container of its controls, where no line has it.
  if (window->type_code == kTypePPEquationLine) return 0;
  return window->parent != nullptr ? window->parent->HandleMessage(message) : 0;
}

PPQVEquationLineControl::PPQVEquationLineControl(const PegRect& rect, int32_t index) : QVFrameWindow(rect, 1) {
  type_code = kTypePPEquationLine;
  id = static_cast<uint16_t>(index);
  checkBox = new PegCheckBox(client, "", static_cast<uint16_t>(kPPTickBoxFirstId + index), kCheckBoxStyle);
  // The pen ticks it; the focus moves between the inputs only.
  checkBox->RemoveStatus(kStatusAcceptsFocus);
  checkBox->signal_mask = static_cast<uint16_t>(checkBox->signal_mask | (1u << 9) | (1u << 10));
  AddChild(checkBox, false);
  // No input exists yet, so Relayout falls back to the minimum height. Layout follows because
  // Relayout returns early, without placing the box, when the height already fits.
  Relayout();
  Layout();
}

PPQVEquationLineControl* PPQVEquationLineControl::Create(const PegRect& rect, int32_t index) {
  auto* line = new PPQVEquationLineControl(rect, index);
  // An index outside 0 to 4 takes the first label, so the table is not read past its end.
  const LineLabel& label = kLineLabels[index >= 0 && index < 5 ? index : 0];
  const GraphLineRecord stored = ReadGraphLine(index);
  uint8_t attributes[8] = {};
  attributes[3] = stored.ticked ? 1 : 0;
  // The colour goes in low byte first: 0x12AB becomes 0xAB in byte 4 and 0x12 in byte 5.
  attributes[4] = static_cast<uint8_t>(stored.colour & 0xFF);
  attributes[5] = static_cast<uint8_t>(stored.colour >> 8);
  line->AddLine(index, label.text, "", stored.text.c_str(), attributes);
  // The last child once more at the front of the child list.
  if (PegThing* last = line->LastChild()) {
    line->RemoveChild(last, false);
    line->AddChild(last, true);
  }
  // This has to follow AddLine: SetTicked refuses a tick while the input is missing or empty, so a
  // stored tick on an empty text is dropped.
  line->SetTicked(attributes[3] != 0);
  return line;
}

// The slot is the line's index: a line made for index 3 has its input in slot 3 and null in slots
// 0 to 2, which is why the loops over windows test for null.
PPLabeledMathWindow* PPQVEquationLineControl::Window() const {
  const auto k = static_cast<size_t>(Index());
  return k < windows.size() ? windows[k] : nullptr;
}

PegThing* PPQVEquationLineControl::GetFocusTarget() {
  for (PPLabeledMathWindow* w : windows)
    if (w != nullptr) return w->GetFocusTarget();
  return nullptr;
}

void PPQVEquationLineControl::AddLine(int32_t index, const char* label, const char* initialText,
                                      const char* storedText, const uint8_t* attributes) {
  if (index < 0) return;
  // The stored text wins when it has at least one character, otherwise the initial text is taken.
  const char* text = storedText != nullptr && storedText[0] != 0 ? storedText : initialText;
  // A narrow start; the layout gives the window its width.
  PegRect start = client;
  start.right = static_cast<int16_t>(client.left + kGraphLineIconWidth);
  auto* window = new PPLabeledMathWindow(start, static_cast<uint16_t>(index + 1), label, nullptr, attributes);
  window->SetContentText(text != nullptr ? text : "");
  window->UpdateLabel();
  if (MathWindowQV* math = window->GetMathWindow()) {
    math->PlaceCursorAtStart();
    if (index != 0) math->HideCursor();
  }
  const auto k = static_cast<size_t>(index);
  if (k < windows.size() && windows[k] != nullptr) {
    // The line owns its inputs. The old one leaves the child list before it is deleted, so the
    // list keeps no pointer to it.
    RemoveChild(windows[k], false);
    delete windows[k];
    windows[k] = nullptr;
  }
  AddChild(window, false);
  if (windows.size() <= k) windows.resize(k + 1, nullptr);
  // The slot is filled before Relayout, which finds the inputs through windows and not through the
  // child list.
  windows[k] = window;
  Relayout();
  Layout();
}

void PPQVEquationLineControl::SetTicked(bool on) {
  PPLabeledMathWindow* window = Window();
  // Only a tick depends on content; unticking goes through even for an empty line.
  if (on && (window == nullptr || window->IsEmpty())) return;
  if (checkBox != nullptr) checkBox->SetChecked(on);
}

bool PPQVEquationLineControl::IsTicked() const { return checkBox != nullptr && checkBox->IsChecked(); }

bool PPQVEquationLineControl::ValidateAll() {
  for (PPLabeledMathWindow* w : windows)
    if (w != nullptr && !w->ValidateEntry()) return false;
  return true;
}

// ---- layout -------------------------------------------------------------------------------

void PPQVEquationLineControl::Layout() {
  const int16_t clientHeight = static_cast<int16_t>(client.bottom - client.top + 1);
  PegRect box = PegRect::Make(static_cast<int16_t>(client.left + 2), static_cast<int16_t>(client.top - 1),
                              static_cast<int16_t>(client.left + 2 + kCheckBoxSize + 2),
                              static_cast<int16_t>(client.top - 1 + kCheckBoxSize + 2));
  // Half of the height beyond the minimum moves the box to the middle: with 41 client rows, (41 -
  // 27) / 2 gives 7 rows down.
  const auto down = static_cast<int16_t>((clientHeight - kPPLineMinimumHeight) / 2);
  box.top = static_cast<int16_t>(box.top + down);
  box.bottom = static_cast<int16_t>(box.bottom + down);
  if (checkBox != nullptr && !checkBox->outer.Equals(box)) checkBox->Resize(box);
  int16_t top = client.top;
  for (PPLabeledMathWindow* w : windows) {
    if (w == nullptr) continue;
    // The edges are inclusive, so h is one less than the number of rows. Adding it to top keeps
    // the input's height; only its place and width change here.
    const auto h = static_cast<int16_t>(w->outer.bottom - w->outer.top);
    const PegRect r = PegRect::Make(static_cast<int16_t>(box.right + 2), top, static_cast<int16_t>(client.right - 1),
                                    static_cast<int16_t>(top + h));
    if (!w->outer.Equals(r)) w->Resize(r);
    top = static_cast<int16_t>(r.bottom + 1);
  }
}

void PPQVEquationLineControl::Relayout() {
  int16_t height = 0;
  int16_t firstTop = client.top;
  bool first = true;
  for (PPLabeledMathWindow* w : windows) {
    if (w == nullptr) continue;
    w->Relayout();
    if (first) firstTop = w->outer.top;
    first = false;
    height = static_cast<int16_t>(height + w->outer.bottom - w->outer.top + 1);
  }
  if (height < kPPLineMinimumHeight) height = kPPLineMinimumHeight;
  // The client area settles at one row more than the inputs need. An input of 40 rows starting at
  // 100 brings client.bottom to 140, which is 41 rows, and the next call returns here.
  if (client.top == firstTop && client.bottom - client.top + 1 == height + 1) return;
  const PegRect old = outer;
  PegRect r = outer;
  r.top = static_cast<int16_t>(outer.top + (firstTop - client.top));
  r.bottom = static_cast<int16_t>(outer.bottom + (firstTop + height) - client.bottom);
  Resize(r);
  // Resize lays out only when the left or right edge moves, and here only top and bottom do, so
  // Layout is called directly. The parent is told last, when the new rectangle stands.
  Layout();
  AnnounceNewSize(this, old);
}

void PPQVEquationLineControl::Resize(const PegRect& rect) {
  const int16_t left = outer.left, right = outer.right;
  QVFrameWindow::Resize(rect);
  if (outer.left != left || outer.right != right) Layout();
}

void PPQVEquationLineControl::Draw() {
  if (parent == nullptr) return;
  DrawBracket bracket(this);
  DrawFrame(true);
  DrawChildren();
}

// ---- messages -----------------------------------------------------------------------------

void PPQVEquationLineControl::Announce(uint16_t type) {
  if (parent == nullptr) return;
  PegMessage note(type, parent, this);
  note.iData = Index();
  parent->HandleMessage(note);
}

int32_t PPQVEquationLineControl::OnTickSignal() {
  PPLabeledMathWindow* window = Window();
  if (window == nullptr || window->IsEmpty()) {
    // The box a click has just ticked is cleared again; its untick signal
    // tells the parent.
    if (checkBox != nullptr) checkBox->SetChecked(false);
    return 0;
  }
  if (checkBox != nullptr) checkBox->SetChecked(true);
  // Only a line with the focus asks its input to commit, and that call returns before the parent
  // hears of the tick.
  if (parent != nullptr && hasFocus != 0) {
    PegMessage commit(kPPCommitRequestFirst, window, this);
    window->HandleMessage(commit);
  }
  Announce(kPPLineTicked);
  return 0;
}

int32_t PPQVEquationLineControl::OnUntickSignal() {
  if (parent == nullptr) return 0;
  if (checkBox != nullptr) checkBox->SetChecked(false);
  Announce(kPPLineUnticked);
  return 0;
}

int32_t PPQVEquationLineControl::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgGainFocus:
    case kMsgMayGainFocus:
      if (parent != nullptr) {
        hasFocus = 1;
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kPPLineFocused, parent, this));
      }
      return QVFrameWindow::HandleMessage(message);
    case kMsgLoseFocus:
    case kMsgMayLoseFocus:
      hasFocus = 0;
      if (PPLabeledMathWindow* window = Window())
        if (MathWindowQV* math = window->GetMathWindow()) math->HideCursor();
      // The kit still learns of the change of the current path.
      QVFrameWindow::HandleMessage(message);
      return 0;
    case kMsgParentResized:
      QVFrameWindow::HandleMessage(message);
      if (parent != nullptr && (parent->client.left != client.left || parent->client.right != client.right)) {
        PegRect r = outer;
        // The outer edges move by the difference of the client edges: with the parent's
        // client.right at 300 and the line's at 280, outer.right grows by 20.
        r.left = static_cast<int16_t>(outer.left + parent->client.left - client.left);
        r.right = static_cast<int16_t>(outer.right + parent->client.right - client.right);
        Resize(r);
      }
      Layout();
      return 0;
    case kMsgKey:
      return PPNavigateFocus(this, message);
    case rows::kMsgValidate:
      return ValidateAll() ? 0 : 134;
    case kMsgMathSizeChanged:
      // Relayout announces a line's new size with the line itself as source. Such a message is
      // left alone, so one resize does not start another.
      if (message.source != this) {
        Relayout();
        Layout();
      }
      return 0;
    case kMsgMathContentChanged: {
      PPLabeledMathWindow* first = windows.empty() ? nullptr : Window();
      if (first == nullptr || message.source != first->GetMathWindow()) return 0;
      // The labels are brought up to date first, so that Relayout measures the inputs with them.
      for (PPLabeledMathWindow* w : windows)
        if (w != nullptr) w->UpdateLabel();
      Relayout();
      if (first->IsEmpty()) {
        // An emptied input takes its tick with it, which keeps the rule that a ticked box has
        // content.
        SetTicked(false);
        if (IsVisible() && parent != nullptr) {
          Invalidate();
          parent->Draw();
        }
      } else {
        Invalidate();
      }
      return 0;
    }
    default:
      break;
  }
  if (IsTickBoxSignal(message.type, 9, 11)) return OnTickSignal();
  if (IsTickBoxSignal(message.type, 10, 12)) return OnUntickSignal();
  return QVFrameWindow::HandleMessage(message);
}
