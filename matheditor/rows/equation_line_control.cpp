/*
 * Keeps a row as high as its input fields need and passes signals between the fields, the check
 * box and the row's parent. Fit is the centre of the sizing: the fields take the height of their
 * inputs, ComputeFitRect adds these up, and the row resizes itself and queues a size message.
 * Layout places the box and stacks the fields, so a change to the fields, the box or the title is
 * followed by Fit and then Layout. Checking and unchecking start from the box or from a field, and
 * both ways meet in OnChecked and OnUnchecked, which notify the parent with the row's id.
 */
#include "matheditor/rows/equation_line_control.h"

#include "algebra/core/runtime/kernel_flags.h"
#include "framework/draw_bracket.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/text/widget_text.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "matheditor/math_window.h"
#include "matheditor/rows/field_focus.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace rows {

namespace {

constexpr uint16_t kCheckBoxStyle = 0xA000;
constexpr uint16_t kBoxChecked = PegSignalType(kRowCheckBoxId, 9);     // 36153
constexpr uint16_t kBoxUnchecked = PegSignalType(kRowCheckBoxId, 10);  // 36154
constexpr int16_t kCheckBoxHeight = 27;
constexpr uint8_t kTitleFont = 6;
constexpr uint8_t kTitleMeasureFont = 1;

}  // namespace

// A row id of 0 is replaced by 1, since a field with id 0 gets no number in its prompt.
QVEquationLineControl::QVEquationLineControl(const PegRect& rect, uint16_t rowId) : QVFrameWindow(rect, 1) {
  type_code = kTypeEquationRow;
  id = rowId != 0 ? rowId : 1;
  checkBox_ = new PegCheckBox(client, "", kRowCheckBoxId, kCheckBoxStyle);
  // The pen checks it; the focus moves between the fields only.
  checkBox_->RemoveStatus(kStatusAcceptsFocus);
  AddChild(checkBox_, false);
  Fit();
  Layout();
}

PegThing* QVEquationLineControl::GetFocusTarget() {
  LabeledMathWindow* first = GetField(0);
  return first != nullptr ? first->GetFocusTarget() : nullptr;
}

LabeledMathWindow* QVEquationLineControl::GetField(int index) const {
  return index >= 0 && index < FieldCount() ? fields_[static_cast<size_t>(index)] : nullptr;
}

int QVEquationLineControl::IndexOfField(const LabeledMathWindow* field) const {
  for (int i = 0; i < FieldCount(); ++i)
    if (fields_[static_cast<size_t>(i)] == field && field != nullptr) return i;
  return -1;
}

// Passes the id on to the fields but does not rebuild their prompts, which show the old number
// until UpdatePrompts runs. A numbered title picks up the new id at the next draw.
void QVEquationLineControl::SetRowId(uint16_t rowId) {
  id = rowId != 0 ? rowId : 1;
  for (LabeledMathWindow* field : fields_)
    if (field != nullptr) field->id = id;
}

// The flags and the suffix are set before UpdatePrompt because the prompt is composed from them;
// the field's constructor has already built one without them.
void QVEquationLineControl::SetField(int index, const char* name, const char* suffix, const char* text, bool plainName,
                                     bool numeric) {
  if (index < 0) return;
  LabeledMathWindow* old = GetField(index);
  const PegRect rect = old != nullptr ? old->Input()->outer : client;
  auto* field = new LabeledMathWindow(rect, id, name, text);
  field->SetFlag(LabeledMathWindow::kPlainName, plainName);
  field->SetFlag(LabeledMathWindow::kNumeric, numeric);
  field->SetSuffix(suffix);
  field->UpdatePrompt(false);
  SetFieldAt(index, field);
}

// The row owns the field from here on and deletes it when another takes its slot, so field must
// not be the object already in that slot. With a negative index nothing is taken over and the
// caller keeps it.
void QVEquationLineControl::SetFieldAt(int index, LabeledMathWindow* field) {
  if (index < 0) return;
  if (LabeledMathWindow* old = GetField(index)) {
    RemoveChild(old, false);
    delete old;
  }
  AddChild(field, false);
  // Slots skipped over are filled with null: index 2 in a row without fields gives three slots, 0
  // and 1 null. That is why the loops over fields_ test for null.
  if (FieldCount() <= index) fields_.resize(static_cast<size_t>(index) + 1, nullptr);
  fields_[static_cast<size_t>(index)] = field;
  // The first field stays first in the child list.
  if (index != 0 && fields_[0] != nullptr) {
    RemoveChild(fields_[0], false);
    AddChild(fields_[0], false);
  }
  // Fit returns early when the height already matches, so Layout is called as well to put the new
  // field in its place.
  Fit();
  Layout();
}

void QVEquationLineControl::UpdatePrompts(bool renumber) {
  for (LabeledMathWindow* field : fields_)
    if (field != nullptr) field->UpdatePrompt(renumber);
  Fit();
}

void QVEquationLineControl::ClearFields() {
  for (LabeledMathWindow* field : fields_)
    if (field != nullptr && field->GetMathWindow() != nullptr) field->GetMathWindow()->SetText("", 1);
}

void QVEquationLineControl::SetChecked(bool on) {
  LabeledMathWindow* first = GetField(0);
  if (first == nullptr) return;
  if (on && first->IsEmpty()) return;
  if (checkBox_ != nullptr) checkBox_->SetChecked(on);
}

bool QVEquationLineControl::IsChecked() const { return checkBox_ != nullptr && checkBox_->IsChecked(); }

// The pointer is set to null because other methods test it to learn whether there is a box. Layout
// then moves the fields from client.left + 30 to client.left + 2.
void QVEquationLineControl::RemoveCheckBox() {
  if (checkBox_ != nullptr) {
    RemoveChild(checkBox_, false);
    delete checkBox_;
    checkBox_ = nullptr;
  }
  Fit();
  Layout();
}

void QVEquationLineControl::SetTitle(const char* title, bool numbered) {
  title_ = title != nullptr ? title : "";
  numberedTitle_ = numbered ? 1 : 0;
  Fit();
  Layout();
}

std::string QVEquationLineControl::TitleText() const {
  if (title_.empty()) return std::string();
  return numberedTitle_ != 0 ? title_ + " " + std::to_string(id) : title_;
}

bool QVEquationLineControl::ValidateFields() {
  for (LabeledMathWindow* field : fields_)
    if (field != nullptr && !ValidateField(field)) return false;
  return true;
}

// Tests that the text converts and drops the resulting object, so the field's content stays as
// typed. A null or hidden field fails without a message.
bool QVEquationLineControl::ValidateField(LabeledMathWindow* field) {
  if (field == nullptr || !field->IsVisible()) return false;
  QVString text;
  GetFieldLinearText(field, text);
  if (text.Text()[0] == 0) {
    shell::ShowMessageBox(shell::MessageTextOr(340, "ERROR!"), "Please enter a value", shell::kBoxStyleError);
    return false;
  }
  shell::BusyBegin();
  CasSetApproxFlag(0);
  LMORef object;
  uint32_t value = 0, error = 0;
  LinearTextToMathObject(object, text, 0, 0, 0, &value, &error);
  if (error == 0 && object.IsSet()) return true;
  shell::ShowErrorBox(static_cast<int32_t>(error), 0);
  // On an error the converter leaves the position within the text in value, and the cursor goes
  // there.
  if (MathWindowQV* math = field->GetMathWindow()) math->SetCursorAt(static_cast<int16_t>(value), true);
  return false;
}

void QVEquationLineControl::Layout() {
  const int16_t offset = title_.empty() ? 0 : kTitleBarHeight;
  int16_t x = static_cast<int16_t>(client.left + 2);
  if (checkBox_ != nullptr) {
    // Centres the box in the part below the title. In a client area 67 pixels high with a title,
    // down is (67 - 27) / 2 + 10 = 30, so the box covers offsets 29 to 55.
    const auto down = static_cast<int16_t>(((client.bottom - client.top + 1) - kCheckBoxHeight) / 2 + offset / 2);
    const PegRect box = PegRect::Make(static_cast<int16_t>(client.left + 2), static_cast<int16_t>(client.top - 1 + down),
                                      static_cast<int16_t>(client.left + 28), static_cast<int16_t>(client.top + 25 + down));
    if (!checkBox_->outer.Equals(box)) checkBox_->Resize(box);
    x = static_cast<int16_t>(client.left + 30);
  }
  int16_t top = static_cast<int16_t>(client.top + offset);
  for (LabeledMathWindow* field : fields_) {
    if (field == nullptr) continue;
    // h is one less than the pixel height because both edges belong to the rectangle. Without a
    // title, two fields 30 pixels high have h = 29 and cover offsets 0 to 29 and 30 to 59.
    const int16_t h = static_cast<int16_t>(field->outer.bottom - field->outer.top);
    const PegRect r = PegRect::Make(x, top, static_cast<int16_t>(client.right - 1), static_cast<int16_t>(top + h));
    if (!field->outer.Equals(r)) field->Resize(r);
    top = static_cast<int16_t>(r.bottom + 1);
  }
}

// The bottom edge returned lies one past the client bottom that Fit sets. One untitled field at 0
// to 29 gives 28, then 28 + 2 = 30, and Fit makes the client area end at 29. A second field of 30
// pixels adds 30, so it ends at 59.
PegRect QVEquationLineControl::ComputeFitRect() const {
  PegRect r = client;
  bool first = true;
  for (const LabeledMathWindow* field : fields_) {
    if (field == nullptr) continue;
    if (first) {
      r = field->outer;
      r.bottom = static_cast<int16_t>(r.bottom - 1);
      first = false;
    } else {
      r.bottom = static_cast<int16_t>(r.bottom + field->outer.bottom - field->outer.top + 1);
    }
  }
  // Keeps room for the check box beside a low field: a stack under 27 pixels ends at r.top + 27
  // before the 2 is added.
  if (r.bottom - r.top + 1 < kCheckBoxHeight) r.bottom = static_cast<int16_t>(r.top + kCheckBoxHeight);
  r.bottom = static_cast<int16_t>(r.bottom + 2);
  if (!title_.empty()) {
    const int16_t height = static_cast<int16_t>(r.bottom - r.top);
    r.top = client.top;
    r.bottom = static_cast<int16_t>(client.top + WidgetTextHeight(title_.c_str(), PegGetFont(kTitleMeasureFont)) +
                                    height + 1);
  }
  return r;
}

// The fields are fitted first because ComputeFitRect reads their rectangles. A field that changes
// height queues a size message that brings the row back here; once the row's height matches, the
// early return ends the chain.
void QVEquationLineControl::Fit() {
  for (LabeledMathWindow* field : fields_)
    if (field != nullptr) field->FitToInput();
  const PegRect r = ComputeFitRect();
  if (r.top == client.top && r.bottom - 1 == client.bottom) return;
  const PegRect old = outer;
  PegRect next = outer;
  // The frame's margins are kept while the client edges move: with outer bottom 61, client bottom
  // 60 and r.bottom 90, the new outer bottom is 61 - 60 + 90 - 1 = 90 and the client area ends at
  // 89.
  next.top = static_cast<int16_t>(outer.top - client.top + r.top);
  next.bottom = static_cast<int16_t>(outer.bottom - client.bottom + r.bottom - 1);
  Resize(next);
  // Resize lays out again for a change of width alone, and here it is the height that changes.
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

void QVEquationLineControl::Draw() {
  if (parent == nullptr) return;
  DrawBracket bracket(this);
  DrawFrame(true);
  if (!title_.empty()) {
    const std::string text = TitleText();
    const PegFont* font = PegGetFont(kTitleFont);
    Line(client.left, client.top, client.right, client.top, PegColor{kTitleBarColour, kTitleBarColour, 0},
         kTitleBarHeight);
    const int16_t width = WidgetTextWidth(text.c_str(), font);
    const auto x = static_cast<int16_t>(client.left + (((client.right - client.left + 1) - width) >> 1));
    DrawText(PegPackPoint(x, static_cast<int16_t>(client.top + 2)), text.c_str(),
             PegColor{0xFFFF, kTitleBarColour, 0}, font, -1);
  }
  DrawChildren();
}

void QVEquationLineControl::Resize(const PegRect& rect) {
  const int16_t left = outer.left, right = outer.right;
  QVFrameWindow::Resize(rect);
  if (outer.left != left || outer.right != right) Layout();
}

void QVEquationLineControl::Announce(uint16_t type) {
  if (parent == nullptr) return;
  PegMessage note(type, parent, this);
  note.iData = id;
  parent->HandleMessage(note);
}

// Serves the box's own signal and a field's request after EXE. With a removed or hidden box there
// is no wait for a second signal, and the first call notifies the parent.
int32_t QVEquationLineControl::OnChecked() {
  LabeledMathWindow* first = GetField(0);
  if (first != nullptr && first->IsEmpty()) {
    // The box a click has just checked is cleared again; its unchecked
    // signal tells the parent.
    if (checkBox_ != nullptr) checkBox_->SetChecked(false);
    return 0;
  }
  // Checking a shown box sends its own checked signal, which comes back
  // here and does the rest once.
  if (checkBox_ != nullptr && !checkBox_->IsChecked() && checkBox_->IsVisible()) {
    SetChecked(true);
    return 0;
  }
  SetChecked(true);
  if (parent == nullptr) return 0;
  if (IsCurrent()) {
    PegPresentationManager* manager = PegGetPresentationManager();
    // The commit is delivered before the notification below, so the field being edited has had its
    // chance to convert and store its text when the parent reacts.
    if (PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr) {
      PegMessage commit(kCommitRequest, focus);
      // The field being edited takes the commit (its math window passes it on).
      for (PegThing* t = focus; t != nullptr && t != this; t = t->parent) {
        if (t->type_code == kTypeMathContainer && dynamic_cast<LabeledMathWindow*>(t) != nullptr) {
          commit.target = t;
          t->HandleMessage(commit);
          break;
        }
      }
    }
  }
  PegMessage note(kRowCheckedNotification, parent, this);
  note.iData = id;
  return parent->HandleMessage(note);
}

// A field whose content was emptied also leads here. Without a parent the box is left as it is,
// while OnChecked sets the box before it looks at the parent.
int32_t QVEquationLineControl::OnUnchecked() {
  if (parent == nullptr) return 0;
  // Clearing a checked box sends its own unchecked signal, which comes back
  // here and tells the parent once.
  if (checkBox_ != nullptr && checkBox_->IsChecked() && checkBox_->IsVisible()) {
    SetChecked(false);
    return 0;
  }
  SetChecked(false);
  PegMessage note(kRowUncheckedNotification, parent, this);
  note.iData = id;
  return parent->HandleMessage(note);
}

int32_t QVEquationLineControl::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgMathSizeChanged:
      // The row's own size message carries the row as its source and must not start another Fit.
      if (message.source != this) Fit();
      return 0;
    case kMsgGainFocus:
      if (parent != nullptr) {
        PegMessage focused(kRowFocusedNotification, parent, this);
        // Queued, so that the parent reacts after this message has been handled and not in the
        // middle of the focus change.
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(focused);
      }
      return QVFrameWindow::HandleMessage(message);
    case kMsgParentResized:
      QVFrameWindow::HandleMessage(message);
      // The row takes over the parent's left and right edges and keeps its top and bottom. Layout
      // follows in either case, because Resize does none when the width stays the same.
      if (parent != nullptr && (parent->client.left != outer.left || parent->client.right != outer.right)) {
        PegRect r = outer;
        r.left = parent->client.left;
        r.right = parent->client.right;
        Resize(r);
      }
      Layout();
      return 0;
    case kMsgKey:
      return HandleFieldNavigationKey(this, message);
    case kMsgValidate:
      return ValidateFields() ? 0 : 134;
    case kMsgMathContentChanged: {
      LabeledMathWindow* first = GetField(0);
      if (first != nullptr && message.source == first->GetMathWindow()) {
        UpdatePrompts(false);
        if (first->IsEmpty()) {
          SetChecked(false);
          if (IsVisible()) {
            InvalidateClientArea(client);
            if (parent != nullptr) parent->Draw();
          }
        } else {
          InvalidateClientArea(client);
        }
      }
      return 0;
    }
    default:
      break;
  }
  if (message.type == kBoxChecked || message.type == kRowCheckedSignal) return OnChecked();
  if (message.type == kBoxUnchecked || message.type == kRowUncheckedSignal) return OnUnchecked();
  return QVFrameWindow::HandleMessage(message);
}

}  // namespace rows
