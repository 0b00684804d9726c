/*
 * Couples a prompt with a math input and keeps the pair as high as the input's content. Messages
 * travel outwards: FieldInput relays what its inner math window reports to LabeledMathWindow,
 * which updates the prompt, refits its height and notifies its parent. Validate turns the typed
 * text into a math object or a number and stores it in the input. The flag kModified records a
 * change of the text and decides whether the next Validate converts it or just confirms it.
 * UpdatePrompt works in a fixed order: the text first, then the height, then the places.
 */
#include "matheditor/rows/labeled_math_window.h"

#include <cctype>
#include <cstring>
#include <string>

#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "framework/draw_bracket.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/widget_text.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "matheditor/math_window.h"
#include "matheditor/rows/field_focus.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace rows {

namespace {

constexpr int16_t kInputLimit = 500;
constexpr uint16_t kPromptStyle = 0xA000;
constexpr size_t kRenumberLimit = 30;

bool EndsInDigit(const std::string& s) { return !s.empty() && std::isdigit(static_cast<unsigned char>(s.back())); }

RowGrowthRule g_rowGrowthRule = nullptr;

}  // namespace

void SetRowGrowthRule(RowGrowthRule rule) { g_rowGrowthRule = rule; }

// ---- the input ----------------------------------------------------------------------------

FieldInput::FieldInput(const PegRect& rect, uint16_t inputId, uint16_t frameStyle, bool queueExe,
                       uint32_t displayStyle, uint32_t canvasStyle, uint32_t canvasValue)
    : TabArrowMathWindowQV(PegPackPoint(rect.left, rect.top), PegPackPoint(rect.right, rect.bottom), kLineAlignLeft,
                           inputId, frameStyle, displayStyle, 0, kInputLimit, kInputLimit, 0, canvasStyle,
                           canvasValue),
      queueExe_(queueExe) {
  if (Inner != nullptr) {
    // HandleMessage recognises the inner window's click signal by this id, so both windows must
    // carry the same one.
    Inner->id = inputId;
    Inner->SetReadOnly(false);
    // The empty content laid out again in the editable box mode: one text
    // line high, as typed content is (read-only it has no height of its own).
    Inner->RelayoutContent();
  }
}

int32_t FieldInput::HandleMessage(const PegMessage& message) {
  const bool fromInner = Inner != nullptr && message.source == Inner;
  if (fromInner && parent != nullptr) {
    if (message.type == PegSignalType(id, kSignalClicked)) {
      PegMessage exe(message.type, parent, Inner);
      exe.iData = id;
      if (!queueExe_) return parent->HandleMessage(exe);
      // With queueExe_ set, the parent acts on the signal later, from the queue, and not while the
      // inner window's call is still running.
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(exe);
      return 0;
    }
    if (message.type == kMsgMathContentChanged) {
      // The inner window stays the source, because LabeledMathWindow compares the source with its
      // math window before it updates the prompt.
      PegMessage changed(kMsgMathContentChanged, parent, Inner);
      return parent->HandleMessage(changed);
    }
    if (message.type == kMsgKey && (message.iData == kKeyTab || message.iData == 606 || message.iData == 607)) {
      PegMessage key(kMsgKey, parent, Inner);
      key.iData = message.iData;
      key.SetWord(0, message.Word(0));
      return parent->HandleMessage(key);
    }
    if (message.type == kMsgMathSizeChanged) {
      // The base class handles the change before the parent is told, as the parent measures this
      // input in answer.
      const int32_t result = TabArrowMathWindowQV::HandleMessage(message);
      PegMessage grown(kMsgMathSizeChanged, parent, this);
      parent->HandleMessage(grown);
      return result;
    }
  }
  return TabArrowMathWindowQV::HandleMessage(message);
}

// ---- the field ----------------------------------------------------------------------------

LabeledMathWindow::LabeledMathWindow(const PegRect& rect, uint16_t fieldId, const char* name, const char* text)
    : AbstractMathWindowQV(rect, 1), name_(name != nullptr ? name : "") {
  // The id must be set before UpdatePrompt, which appends it to the name.
  id = fieldId;
  prompt_ = new PegPrompt(client, "", kFieldPromptId, kPromptStyle);
  // The focus searches demand this status, so without it they pass over the prompt.
  prompt_->RemoveStatus(kStatusAcceptsFocus);
  AddChild(prompt_, false);
  input_ = new FieldInput(client);
  AddChild(input_, false);
  if (text != nullptr && text[0] != 0) input_->SetLinearText(text, 1, 0, nullptr, nullptr);
  input_->Relayout();
  UpdatePrompt(false);
}

MathWindowQV* LabeledMathWindow::GetMathWindow() const { return input_ != nullptr ? input_->GetMathWindow() : nullptr; }

void LabeledMathWindow::SetMathWindow(MathWindowQV* window) {
  if (input_ != nullptr) input_->SetMathWindow(window);
}

PegThing* LabeledMathWindow::GetFocusTarget() {
  MathWindowQV* math = GetMathWindow();
  if (math == nullptr) return input_;
  // The focus passed on to the field (its row given the focus: a check box
  // pressed, a line deleted above it) puts the caret after its text, never
  // before the user's text by the place the focus falls on; a field that
  // holds the focus or keeps the caret the user left places its own.
  if (!math->HasFocus() && math->CaretShown == 0 && math->FocusCaret == -2) math->KeepCaretForFocus(-1);
  return math;
}

bool LabeledMathWindow::IsEmpty() const {
  const MathWindowQV* math = GetMathWindow();
  return math == nullptr || math->IsContentEmpty();
}

const char* LabeledMathWindow::PromptText() const {
  const char* text = prompt_ != nullptr ? prompt_->DataGet() : nullptr;
  return text != nullptr ? text : "";
}

// The name y with id 3 gives y3, unless kPlainName is set. A plain name that ends in digits has
// them replaced when renumber is set: a1 with id 12 becomes a12. Names that start with t, have 0
// as their second character, are shorter than 2 characters or have 30 or more stay as they are.
// The stored name_ keeps its old number.
QVString LabeledMathWindow::BuildPrompt(bool renumber) const {
  std::string text = name_.Text();
  if (!HasFlag(kPlainName) && id != 0) return QVString((text + std::to_string(id)).c_str());
  if (renumber && id != 0 && text.size() >= 2 && text.size() < kRenumberLimit && text[0] != 't' && text[1] != '0' &&
      EndsInDigit(text)) {
    while (text.size() > 1 && EndsInDigit(text)) text.pop_back();
    text += std::to_string(id);
  }
  return QVString(text.c_str());
}

// The last character shows the state: a colon while the field is empty, an equals sign once it has
// content. The text is set before Layout, which measures it to find where the input starts.
void LabeledMathWindow::UpdatePrompt(bool renumber) {
  DrawBracket bracket(this);
  std::string text = BuildPrompt(renumber).Text();
  text += suffix_.Text();
  text += IsEmpty() ? ":" : "=";
  prompt_->SetText(text.c_str());
  FitToInput();
  Layout();
  if (parent != nullptr && IsVisible()) Draw();
}

void LabeledMathWindow::Layout() {
  const PegFont* font = PegGetDefaultFont();
  const char* text = PromptText();
  const int16_t w = WidgetTextWidth(text, font);
  const int16_t h = WidgetTextHeight(text, font);
  const int16_t inputHeight = static_cast<int16_t>(input_->outer.bottom - input_->outer.top + 1);
  // Centres the prompt beside the input: with an input 30 pixels high and h = 14, down is (30 -
  // 15) / 2 = 7 and the prompt covers offsets 7 to 21.
  const auto down = static_cast<int16_t>((inputHeight - (h + 1)) / 2);
  const PegRect p = PegRect::Make(static_cast<int16_t>(client.left + 2), static_cast<int16_t>(client.top + down),
                                  static_cast<int16_t>(client.left + w + 3), static_cast<int16_t>(client.top + h + down));
  if (!prompt_->outer.Equals(p)) prompt_->Resize(p);
  const PegRect in = PegRect::Make(static_cast<int16_t>(client.left + w + 3), client.top,
                                   static_cast<int16_t>(client.right - 1),
                                   static_cast<int16_t>(client.top + inputHeight - 1));
  if (!input_->outer.Equals(in)) input_->Resize(in);
}

// Fits the client area to the input: with outer bottom 31, client bottom 30 and an input ending at
// 45, the outer bottom becomes 46. The size message leads a parent row to call this again, and the
// early return then stops the exchange.
void LabeledMathWindow::FitToInput() {
  input_->Relayout();
  if (input_->outer.top == client.top && input_->outer.bottom == client.bottom) return;
  const PegRect old = outer;
  PegRect r = outer;
  r.top = static_cast<int16_t>(outer.top - client.top + input_->outer.top);
  r.bottom = static_cast<int16_t>(outer.bottom - client.bottom + input_->outer.bottom);
  Resize(r);
  Layout();
  if (parent == nullptr) return;
  PegMessage grown(kMsgMathSizeChanged, parent, this);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(grown);
  if (IsVisible()) {
    if (PegScreen* screen = PegGetScreen()) {
      screen->Invalidate(old);
      screen->Invalidate(outer);
    }
    parent->Draw();
  }
}

void LabeledMathWindow::Resize(const PegRect& rect) {
  const int16_t left = outer.left, right = outer.right;
  AbstractMathWindowQV::Resize(rect);
  if (outer.left != left || outer.right != right) Layout();
}

// Enlarges the row when the client areas around the input cut it off. With an input 40 pixels high
// of which 25 show and extra = 2, the row's bottom moves down by 17 and the field's client area
// becomes 42 pixels high. A missing rule or a negative answer from it turns this off.
void LabeledMathWindow::GrowRowOverHiddenInput() {
  const int32_t extra = g_rowGrowthRule != nullptr ? g_rowGrowthRule() : -1;
  if (extra < 0 || parent == nullptr || input_ == nullptr) return;
  const int32_t height = input_->outer.bottom - input_->outer.top + 1;
  // The part of the input its ancestors' client areas leave visible.
  PegRect visible = input_->outer;
  for (const PegThing* a = input_->parent; a != nullptr; a = a->parent) visible = visible & a->client;
  const int32_t shown = visible.IsEmpty() ? 0 : visible.bottom - visible.top + 1;
  if (shown >= height) return;
  PegThing* row = parent;
  PegRect grown = row->outer;
  grown.bottom = static_cast<int16_t>(grown.bottom + height - shown + extra);
  row->Resize(grown);
  PegRect field = outer;
  field.bottom = static_cast<int16_t>(outer.bottom - client.bottom + client.top + height - 1 + extra);
  Resize(field);
  if (row->parent != nullptr) row->parent->HandleMessage(PegMessage(kMsgMathSizeChanged, row->parent, row));
}

// Delivered at once and not queued, so the parent's handler has run when this returns. Without
// fromField the message has no source.
void LabeledMathWindow::Notify(uint16_t type, uint16_t data, bool fromField) {
  if (parent == nullptr) return;
  PegMessage note(type, parent, fromField ? this : nullptr);
  note.iData = data;
  parent->HandleMessage(note);
}

// True means content that is unmodified or has just been converted. The report argument decides
// about error boxes alone: with false, as on losing the focus, a text that converts is still
// stored. A hidden field is not converted and answers from its flag and content.
bool LabeledMathWindow::Validate(bool report) {
  MathWindowQV* math = GetMathWindow();
  const bool result = !HasFlag(kModified) && !IsEmpty();
  if (!IsVisible()) return result;
  if (!HasFlag(kModified)) {
    if (IsEmpty()) return false;
    DispatchPending();
    // Handling the queue may bring a content change, which sets kModified; with the flag cleared,
    // the next call confirms the content without converting it again.
    SetFlag(kModified, false);
    Notify(kFieldConfirmedSignal, 1, true);
    DispatchPending();
    return true;
  }
  QVString text;
  if (math != nullptr) math->GetLinearText(text, false);
  if (text.Text()[0] == 0) return false;
  shell::BusyBegin();
  LMORef object;
  bool converted = false;
  uint32_t error = 0;
  int32_t errorPosition = -1;
  // A numeric field is evaluated and ends up holding the resulting number as a string; other
  // fields have their text converted to a math object.
  if (HasFlag(kNumeric)) {
    OBCD value{};
    const int32_t code = EvaluateInputText(text.Text(), &value, 1);
    if (code == 0) {
      char number[64] = {};
      ObcdToTextSetup(&value, number);
      object = LMORef(new StringMathObject(QVString(number)));
      converted = true;
    } else if (report) {
      shell::ShowErrorBox(code, 0);
    }
  } else {
    CasSetApproxFlag(0);
    uint32_t value = 0;
    LinearTextToMathObject(object, text, 0, 0, 0, &value, &error);
    converted = error == 0 && object.IsSet();
    if (error != 0) {
      // After a failed numeric evaluation errorPosition stays at -1, so the caret is left alone
      // and kModified stays set for another try.
      errorPosition = static_cast<int32_t>(value);
      // The converter's error, in the calculator's error box.
      if (report) shell::ShowErrorBox(static_cast<int32_t>(error), 0);
    }
  }
  DispatchPending();
  if (converted && math != nullptr) {
    DrawBracket bracket(this);
    math->SetMathObject(object, 1);
    // The caret stays after the converted text: a field that keeps the
    // focus after EXE (the one row of a first-order equation) goes on at
    // the end of what was typed, not before it.
    math->PlaceCursorAtEnd();
    GrowRowOverHiddenInput();
    InvalidateClientArea(client);
    SetFlag(kModified, false);
    Notify(kFieldStoredSignal, 1, true);
    DispatchPending();
    SetFlag(kModified, false);
    return true;
  }
  if (errorPosition >= 0 && math != nullptr) {
    DrawBracket bracket(this);
    math->SetCursorAt(static_cast<int16_t>(errorPosition), true);
    SetFlag(kModified, false);
    // The same signal carries 1 after the text was stored and 0 after a failed conversion.
    Notify(kFieldStoredSignal, 0, true);
  }
  return false;
}

int32_t LabeledMathWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgMathSizeChanged:
      FitToInput();
      return 0;
    case kMsgParentResized:
      AbstractMathWindowQV::HandleMessage(message);
      Layout();
      return 0;
    case kMsgKey:
      HandleFieldNavigationKey(this, message);
      return 0;
    case kMsgMayLoseFocus:
      Validate(false);
      return AbstractMathWindowQV::HandleMessage(message);
    case kMsgMathContentChanged:
      SetFlag(kModified, true);
      if (message.source == GetMathWindow()) {
        UpdatePrompt(true);
        if (IsEmpty()) {
          // An emptied field asks the row to clear its check box, whichever field of the row it
          // is.
          Notify(kRowUncheckedSignal, 0, false);
          if (IsVisible()) {
            InvalidateClientArea(client);
            if (parent != nullptr) parent->Draw();
          }
        } else {
          InvalidateClientArea(client);
        }
        ShowTypedField(this);
      }
      return 0;
    default:
      break;
  }
  if (message.type == kCommitRequest) {
    Validate(true);
    return 0;
  }
  if (message.type == kFieldExeSignal) {
    // EXE counts as a change even when nothing was typed, so that Validate converts the text and
    // does not take the short way for unmodified content.
    SetFlag(kModified, true);
    if (Validate(true)) {
      DrawBracket bracket(this);
      // The request to check the row precedes the Tab because the row answers it by sending a
      // commit to the field that holds the focus, and that must still be this one.
      Notify(kRowCheckedSignal, 0, false);
      if (parent != nullptr) {
        // The field is the Tab's source: a dialog tells this move after EXE
        // from a typed Tab (EXE in its last field confirms it).
        PegMessage next(kMsgKey, parent, this);
        next.SetKey(kKeyTab);
        parent->HandleMessage(next);
      }
    }
    return 0;
  }
  return AbstractMathWindowQV::HandleMessage(message);
}

// The output is cleared first, so a null field or one without a math window yields an empty text.
void GetFieldLinearText(const LabeledMathWindow* field, QVString& out) {
  out = QVString("");
  if (field == nullptr) return;
  if (MathWindowQV* math = field->GetMathWindow()) math->GetLinearText(out, false);
}

}  // namespace rows
