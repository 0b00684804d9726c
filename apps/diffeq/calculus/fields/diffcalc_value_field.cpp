/*
 * Pairs a prompt with a one-line text field and routes keys and focus questions between the field,
 * its box and the box's parent. The field is a child of the box, so what it hands on reaches the
 * box first, which readdresses it to its own parent; the answer returns the same way. Whether the
 * field is editable is read from its style at each draw and key, so SetReadOnly takes effect
 * without rebuilding anything.
 */
#include "apps/diffeq/calculus/fields/diffcalc_value_field.h"

#include <cstring>

#include "framework/draw_bracket.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "matheditor/rows/field_focus.h"

namespace diffcalc {

namespace {

constexpr uint16_t kFieldKeyUp = 606, kFieldKeyDown = 607, kFieldKeyLeft = 608, kFieldKeyRight = 609, kFieldKeyExe = 13;
constexpr uint16_t kFieldPromptStyle = 0xA081;
constexpr uint8_t kFieldReadOnlyStatus = 0x44;

// The field's rectangle in a box: from its corner to 2 short of the right
// edge, 25 pixels high.
PegRect FieldRect(const PegRect& box, int16_t left, int16_t top) {
  // The bottom edge is inclusive, hence the minus 1: a top of 10 gives a bottom of 34.
  return PegRect::Make(left, top, static_cast<int16_t>(box.right - 2), static_cast<int16_t>(top + kFieldHeight - 1));
}

}  // namespace

IADiffCalcString::IADiffCalcString(const PegRect& rect, uint16_t id, bool readOnly, uint16_t text,
                                   uint16_t background)
    : PegString(rect, "", id, readOnly ? kFieldReadOnlyStyle : kFieldEditableStyle, kFieldMaxLength),
      editableText_(text),
      editableBackground_(background) {
  if (readOnly) status |= kFieldReadOnlyStatus;
}

void IADiffCalcString::Draw() {
  DrawBracket bracket(this);
  const bool editable = !IsReadOnly();
  // Colours are chosen on each draw, since the style may have changed after construction, and must
  // be set before the base class paints with them.
  colors[0] = editable ? editableBackground_ : kFieldReadOnlyBackground;
  colors[2] = editable ? editableText_ : kFieldReadOnlyText;
  editing_ = editable ? 1 : 0;
  PegString::Draw();
}

// Readdresses a copy, so the caller's message stays unchanged and the owner can tell which field
// sent it. The owner's answer is returned, or 0 when there is no parent.
int32_t IADiffCalcString::ToOwner(const PegMessage& message) {
  if (parent == nullptr) return 0;
  PegMessage copy = message;
  copy.target = parent;
  copy.source = this;
  return parent->HandleMessage(copy);
}

int32_t IADiffCalcString::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgPointerDown && swallowNextPointer_ == 1) {
    // The mark works once: the next pointer-down is handled normally.
    swallowNextPointer_ = 0;
    return 0;
  }
  if (message.type == kMsgKey) {
    const uint16_t key = message.iData;
    const int16_t caretBefore = Caret();
    const bool selectedBefore = HasSelection() != 0;
    if (IsReadOnly()) {
      if (key == kFieldKeyLeft || key == kFieldKeyRight) return ToOwner(message);
      const int32_t result = PegString::HandleMessage(message);
      // The base class has already had the key when the signal goes out, and its result is what
      // the caller gets.
      if (key == kFieldKeyUp) SendSignal(kFieldSignalUp);
      else if (key == kFieldKeyDown) SendSignal(kFieldSignalDown);
      else if (key == kFieldKeyExe) SendSignal(kFieldSignalExe);
      return result;
    }
    const bool atStart = caretBefore == 0, atEnd = caretBefore == TextLength();
    // An arrow that cannot move the caret further goes to the owner. In a text of 5 characters,
    // Right at caret 5 leaves the field, but at caret 4 it stays. With a selection the arrow
    // always goes to the base class, even at an end.
    if (!selectedBefore && ((key == kFieldKeyLeft && atStart) || (key == kFieldKeyRight && atEnd))) return ToOwner(message);
    const int32_t result = PegString::HandleMessage(message);
    // Typed into while its page is scrolled away, the field is brought
    // into view, where the keys go.
    rows::ShowTypedField(this);
    return result;
  }
  if (message.type == kMsgMayLoseFocus) {
    const int32_t answer = ToOwner(message);
    // The message carries the thing about to receive the focus. The type code alone does not prove
    // it is one of these fields, so the cast decides.
    PegThing* next = message.Pointer<PegThing>();
    if (next != nullptr && next->type_code == kTypeString) {
      // An answer of 1 is the owner's refusal. The mark is written for other answers too, which
      // clears one left from an earlier refusal.
      if (auto* field = dynamic_cast<IADiffCalcString*>(next)) field->SetSwallowNextPointer(answer == 1);
    }
    return answer;
  }
  if (message.type == kMsgGainFocus) {
    const int32_t result = PegString::HandleMessage(message);
    // A field focused while its page shows it only in part or not at all
    // (the arrows or EXE moved on to a row below the view, the page came
    // back to a row it had scrolled away) is brought into view with its
    // label, so that the user sees where the keys go.
    if (parent != nullptr) rows::ScrollFieldIntoView(parent);
    return result;
  }
  return PegString::HandleMessage(message);
}

IADiffCalcEditBox::IADiffCalcEditBox(const PegRect& rect, uint16_t style, IADiffCalcFieldLayout layout)
    : QVWindow(rect, style) {
  id = layout.id;
  // Neither the box nor its prompt accepts focus, which leaves the text field as the part that
  // takes it.
  status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  const int16_t left = static_cast<int16_t>(rect.left + layout.promptX);
  const int16_t top = static_cast<int16_t>(rect.top + layout.promptY);
  prompt_ = new PegPrompt(left, top, layout.promptText, 0, kFieldPromptStyle, nullptr);
  prompt_->SetColor(2, layout.promptColour);
  prompt_->SetColor(0, layout.promptBackground);
  prompt_->status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  AddChild(prompt_, false);
  // Offsets in the layout count from the box's corner, while the field's right edge follows the
  // box's width.
  field_ = new IADiffCalcString(FieldRect(rect, static_cast<int16_t>(rect.left + layout.fieldX),
                                          static_cast<int16_t>(rect.top + layout.fieldY)),
                                layout.fieldId, layout.readOnly != 0, layout.fieldText, layout.fieldBackground);
  AddChild(field_, false);
}

int32_t IADiffCalcEditBox::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgKey || message.type == kMsgMayLoseFocus) {
    // Without a parent a key is dropped with 0, but a focus question still gets the base window's
    // answer.
    if (parent == nullptr) return message.type == kMsgKey ? 0 : QVWindow::HandleMessage(message);
    PegMessage copy = message;
    copy.target = parent;
    // The parent sees the box as the sender, not the field inside it.
    copy.source = this;
    return parent->HandleMessage(copy);
  }
  return QVWindow::HandleMessage(message);
}

void IADiffCalcEditBox::Resize(const PegRect& rect) {
  QVWindow::Resize(rect);
  if (field_ == nullptr) return;
  PegRect r = field_->outer;
  // Only the right edge is refitted: a box ending at 200 gives a field ending at 198. The other
  // edges stay as the field has them after the base resize.
  r.right = static_cast<int16_t>(rect.right - 2);
  field_->Resize(r);
}

// A null text empties the field.
void IADiffCalcEditBox::SetText(const QVString* text) { field_->SetText(text != nullptr ? text->Text() : ""); }

void IADiffCalcEditBox::SetRawText(const char* text) { field_->SetText(text != nullptr ? text : ""); }

void IADiffCalcEditBox::GetText(QVString& out) const {
  const char* text = field_->DataGet();
  out = QVString(text != nullptr ? text : "");
}

void IADiffCalcEditBox::SetReadOnly(bool readOnly) {
  // IsReadOnly tests this style, so it must change before the redraw below picks its colours.
  field_->style = readOnly ? kFieldReadOnlyStyle : kFieldEditableStyle;
  if (readOnly) field_->status |= kFieldReadOnlyStatus;
  field_->Invalidate();
  field_->Draw();
}

void IADiffCalcEditBox::FocusField(bool selectAll) {
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(field_);
  const char* text = field_->DataGet();
  // The selection follows the focus change, and an empty field is left without one.
  if (selectAll && text != nullptr && text[0] != 0) field_->SelectWholeText();
}

int16_t TextWidthPlus3(const char* text, const PegFont* font) {
  PegScreen* screen = PegGetScreen();
  // Without a font or a screen the width is 0, not 3.
  if (font == nullptr || screen == nullptr) return 0;
  return static_cast<int16_t>(screen->TextWidth(text, font) + 3);
}

int16_t TextHeightOf(const char* text, const PegFont* font) {
  PegScreen* screen = PegGetScreen();
  if (font == nullptr || screen == nullptr) return 0;
  return screen->TextHeight(text, font);
}

}  // namespace diffcalc
