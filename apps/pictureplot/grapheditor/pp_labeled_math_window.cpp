#include "apps/pictureplot/grapheditor/pp_labeled_math_window.h"

#include <string>

#include "algebra/core/runtime/kernel_flags.h"
#include "apps/pictureplot/grapheditor/graph_editor_store.h"
#include "apps/pictureplot/grapheditor/graph_line_icons.h"
#include "apps/pictureplot/grapheditor/pp_equation_line_control.h"
#include "framework/draw_bracket.h"
#include "framework/dialogs/qv_style_dialogs.h"
#include "framework/dialogs/qv_style_samples.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/widget_text.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "matheditor/math_window.h"
#include "matheditor/rows/field_focus.h"
#include "matheditor/rows/labeled_math_window.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kPromptStyle = 0xA000;
// The pen areas of a line: the check box's width at the left, the icon at
// the right.
constexpr int16_t kLeftArea = 24 + 2;
constexpr int16_t kIconArea = kGraphLineIconWidth - 4;
constexpr int32_t kErrorTitle = 340;
constexpr int32_t kEnterValueText = 1455;
// The colour dialog's controls that a line does not offer.
constexpr int32_t kNoColourChoices[] = {3310, 3309, 3308};

}  // namespace

PPLabeledMathWindow::PPLabeledMathWindow(const PegRect& rect, uint16_t windowId, const char* labelText,
                                         const char* initialText, const uint8_t* attributes)
    : AbstractMathWindowQV(rect, 1), label(labelText != nullptr ? labelText : "") {
  id = windowId;
  colour = DefaultLineColour(LineIndex());
  if (attributes != nullptr) colour = static_cast<uint16_t>(attributes[4] | (attributes[5] << 8));
  const uint16_t textColours[3] = {colour, 0xFFFF, 0};
  PegPromptLook look;
  look.colours = textColours;
  prompt = new PegPrompt(client, "", kPPLabelPromptId, kPromptStyle, look);
  prompt->RemoveStatus(kStatusAcceptsFocus);
  AddChild(prompt, false);
  input = new rows::FieldInput(client, kPPLineInputId, 1, false, 0, static_cast<uint32_t>(LineIndex() + 1), 0xFFFE);
  AddChild(input, false);
  if (initialText != nullptr && initialText[0] != 0) SetContentText(initialText);
  input->Relayout();
  prompt->SetText((std::string(label.Text()) + (IsEmpty() ? ":" : "=")).c_str());
  Layout();
}

MathWindowQV* PPLabeledMathWindow::GetMathWindow() const { return input != nullptr ? input->GetMathWindow() : nullptr; }

MathWindowQV* PPLabeledMathWindow::GetMathWindowFor(const PegThing* thing) const {
  return input != nullptr ? input->GetMathWindowFor(thing) : nullptr;
}

PegThing* PPLabeledMathWindow::GetFocusTarget() {
  MathWindowQV* math = GetMathWindow();
  return math != nullptr ? static_cast<PegThing*>(math) : input;
}

bool PPLabeledMathWindow::IsEmpty() const {
  const MathWindowQV* math = GetMathWindow();
  return math == nullptr || math->IsContentEmpty();
}

const char* PPLabeledMathWindow::LabelText() const {
  const char* text = prompt != nullptr ? prompt->DataGet() : nullptr;
  return text != nullptr ? text : "";
}

void PPLabeledMathWindow::GetText(QVString& out) const {
  out = QVString("");
  if (MathWindowQV* math = GetMathWindow()) math->GetLinearText(out, false);
}

void PPLabeledMathWindow::SetContentText(const char* text) {
  MathWindowQV* math = GetMathWindow();
  if (math == nullptr) return;
  LMORef object;
  uint32_t value = 0, error = 0;
  if (text != nullptr && text[0] != 0) LinearTextToMathObject(object, QVString(text), 0, 0, 0, &value, &error);
  if (error == 0 && object.IsSet()) {
    math->SetMathObject(object, 1);
  } else {
    math->SetText(text != nullptr ? text : "", 1);
  }
}

void PPLabeledMathWindow::SetPromptColour(uint16_t value) {
  if (prompt != nullptr) prompt->colors[2] = value;
}

PPQVEquationLineControl* PPLabeledMathWindow::Line() const { return dynamic_cast<PPQVEquationLineControl*>(parent); }

void PPLabeledMathWindow::Notify(uint16_t type, int32_t data) {
  if (parent == nullptr) return;
  PegMessage note(type, parent, this);
  note.iData = data;
  parent->HandleMessage(note);
}

// ---- layout -------------------------------------------------------------------------------

void PPLabeledMathWindow::Layout() {
  if (prompt == nullptr || input == nullptr) return;
  const PegFont* font = PegGetDefaultFont();
  const char* text = LabelText();
  const int16_t w = WidgetTextWidth(text, font);
  const int16_t h = WidgetTextHeight(text, font);
  const auto inputHeight = static_cast<int16_t>(input->outer.bottom - input->outer.top + 1);
  PegRect p = PegRect::Make(static_cast<int16_t>(client.left + 2), client.top, static_cast<int16_t>(client.left + 2 + w + 1),
                            static_cast<int16_t>(client.top + h));
  const auto down = static_cast<int16_t>((inputHeight - (h + 1)) / 2);
  p.top = static_cast<int16_t>(p.top + down);
  p.bottom = static_cast<int16_t>(p.bottom + down);
  const PegRect in = PegRect::Make(static_cast<int16_t>(client.left + 2 + w + 1), client.top,
                                   static_cast<int16_t>(client.right - kGraphLineIconWidth - 1),
                                   static_cast<int16_t>(client.top + inputHeight - 1));
  if (!prompt->outer.Equals(p)) prompt->Resize(p);
  if (!input->outer.Equals(in)) input->Resize(in);
}

void PPLabeledMathWindow::Relayout() {
  if (input == nullptr) return;
  input->Relayout();
  const int16_t inputHeight = static_cast<int16_t>(input->outer.bottom - input->outer.top);
  if (client.top == input->outer.top && client.bottom - client.top == inputHeight) return;
  const PegRect old = outer;
  PegRect r = outer;
  r.top = static_cast<int16_t>(outer.top - client.top + input->outer.top);
  r.bottom = static_cast<int16_t>(outer.bottom - client.bottom + input->outer.bottom);
  Resize(r);
  Layout();
  AnnounceNewSize(this, old);
}

void PPLabeledMathWindow::Resize(const PegRect& rect) {
  const int16_t left = outer.left, right = outer.right;
  AbstractMathWindowQV::Resize(rect);
  if (outer.left != left || outer.right != right) Layout();
}

void PPLabeledMathWindow::UpdateLabel() {
  DrawBracket bracket(this);
  prompt->SetText((std::string(label.Text()) + (IsEmpty() ? ":" : "=")).c_str());
  Relayout();
  Layout();
  if (parent != nullptr && IsVisible()) Draw();
}

void PPLabeledMathWindow::Draw() {
  if (parent == nullptr) return;
  DrawBracket bracket(this);
  AbstractMathWindowQV::Draw();
  if (IsEmpty()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const PegPoint at{static_cast<int16_t>(client.right - kGraphLineIconWidth + 2),
                    static_cast<int16_t>((client.top + client.bottom) / 2 - 4)};
  screen->Bitmap(this, at, GraphLineIcon(lineStyle, colour), false, 0);
}

// ---- parsing ------------------------------------------------------------------------------

bool PPLabeledMathWindow::Parse(bool showErrors, LMORef& object, int32_t& errorPosition) {
  errorPosition = -1;
  QVString text;
  GetText(text);
  shell::BusyBegin();
  CasSetApproxFlag(0);
  uint32_t value = 0, error = 0;
  // Converted without the converter's own report, whose answer could turn
  // a failure into an empty success: the error is shown here.
  LinearTextToMathObject(object, text, 0, 0, 0, &value, &error);
  if (error != 0) {
    errorPosition = static_cast<int32_t>(value);
    if (showErrors) shell::ShowErrorBox(static_cast<int32_t>(error), 0);
  }
  rows::DispatchPending();
  return error == 0 && object.IsSet();
}

bool PPLabeledMathWindow::Commit(bool showErrors) {
  if (!IsVisible()) return !IsEdited() && !IsEmpty();
  if (!IsEdited()) {
    if (IsEmpty()) return false;
    rows::DispatchPending();
    SetEdited(false);
    Notify(kPPLineConfirmed, 1);
    rows::DispatchPending();
    return true;
  }
  QVString text;
  GetText(text);
  if (text.IsEmpty()) return false;
  LMORef object;
  int32_t errorPosition = -1;
  MathWindowQV* math = GetMathWindow();
  if (Parse(showErrors, object, errorPosition)) {
    DrawBracket bracket(this);
    if (math != nullptr) math->SetMathObject(object, 1);
    if (input != nullptr) input->ScrollToStart();
    Invalidate();
    SetEdited(false);
    Notify(kPPLineCommitted, 1);
    rows::DispatchPending();
    return true;
  }
  if (errorPosition >= 0 && math != nullptr) {
    DrawBracket bracket(this);
    math->SetCursorAt(static_cast<int16_t>(errorPosition), true);
    SetEdited(false);
    Notify(kPPLineCommitted, 0);
  }
  return false;
}

bool PPLabeledMathWindow::ValidateEntry() {
  if (!IsVisible()) return false;
  QVString text;
  GetText(text);
  if (text.IsEmpty()) {
    shell::ShowMessageBox(shell::MessageTextOr(kErrorTitle, "ERROR!"),
                          shell::MessageTextOr(kEnterValueText, "Please enter a value"), shell::kBoxStyleError);
    return false;
  }
  LMORef object;
  int32_t errorPosition = -1;
  if (Parse(true, object, errorPosition)) return true;
  if (errorPosition >= 0)
    if (MathWindowQV* math = GetMathWindow()) math->SetCursorAt(static_cast<int16_t>(errorPosition), true);
  return false;
}

// ---- colour -------------------------------------------------------------------------------

void PPLabeledMathWindow::StoreColour(PPLabeledMathWindow* window, uint16_t value, int32_t index) {
  if (window == nullptr) return;
  window->colour = value;
  QVString text;
  window->GetText(text);
  const PPQVEquationLineControl* line = window->Line();
  StoreGraphLineColour(index, value, text.Text(), line != nullptr && line->IsTicked());
}

bool PPLabeledMathWindow::PickColour() {
  QVStyleColor chosen;
  chosen.colour = colour;
  auto* dialog = new QVColorSetting(&chosen);
  dialog->SetExcluded(kNoColourChoices);
  if (dialog->ExecuteModal(false, true) != kButtonOk) return false;
  SetEdited(true);
  if (!Commit(true)) return false;
  colour = chosen.colour;
  StoreColour(this, colour, LineIndex());
  SetPromptColour(colour);
  if (PegScreen* screen = PegGetScreen(); screen != nullptr && IsVisible())
    screen->Invalidate(PegRect::Make(static_cast<int16_t>(client.right - kGraphLineIconWidth), client.top, client.right,
                                     client.bottom));
  if (parent != nullptr && IsVisible()) parent->Draw();
  return true;
}

// ---- messages -----------------------------------------------------------------------------

int32_t PPLabeledMathWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerDown:
      CapturePointer();
      captured_ = true;
      return 0;
    case kMsgPointerUp: {
      if (!captured_) break;
      captured_ = false;
      ReleasePointer();
      const PegPoint p = PegUnpackPoint(message.Point());
      if (!outer.ContainsPoint(message.Point())) return 0;
      if (p.x >= outer.left && p.x <= outer.left + kLeftArea) {
        Invalidate();
        Draw();
      } else if (p.x >= outer.right - kIconArea && p.x <= outer.right && !IsEmpty()) {
        PickColour();
      }
      return 0;
    }
    case kMsgParentResized:
      AbstractMathWindowQV::HandleMessage(message);
      Layout();
      return 0;
    case kMsgMayLoseFocus:
      Commit(false);
      return AbstractMathWindowQV::HandleMessage(message);
    case kMsgKey:
      return PPNavigateFocus(this, message);
    case kMsgMathSizeChanged:
      Relayout();
      return 0;
    case kMsgMathContentChanged:
      SetEdited(true);
      if (message.source != GetMathWindow()) return 0;
      UpdateLabel();
      if (IsEmpty()) {
        Notify(kPPUntickRequest, 0);
        if (IsVisible()) {
          DeleteStoredFunction(LineIndex());
          StoreColour(this, DefaultLineColour(LineIndex()), LineIndex());
          SetPromptColour(colour);
          InvalidateClientArea(client);
          if (parent != nullptr) parent->Draw();
        }
      } else {
        InvalidateClientArea(client);
        if (parent != nullptr && IsVisible()) parent->Draw();
      }
      return 0;
    case kPPLineExe:
      SetEdited(true);
      if (Commit(true)) {
        DrawBracket bracket(this);
        Notify(kPPTickRequest, 0);
        if (parent != nullptr) {
          PegMessage next(kMsgKey, parent, this);
          next.SetKey(rows::kKeyTab);
          parent->HandleMessage(next);
        }
      }
      return 0;
    default:
      break;
  }
  if (message.type >= kPPCommitRequestFirst && message.type <= kPPCommitRequestLast &&
      (message.type & 0x0F) == kSignalClicked) {
    SetEdited(true);
    if (!Commit(true)) Notify(kPPUntickRequest, 0);
    return 0;
  }
  return AbstractMathWindowQV::HandleMessage(message);
}
