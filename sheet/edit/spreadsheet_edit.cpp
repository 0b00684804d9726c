/*
 * Runs the one-line cell entry below the grid: a text field with an OK and a Cancel button to its
 * right. Button clicks and ESC do not act on the cell here: OK is turned into an EXE key for the
 * focused field, and a cancel is passed on to the owner. Focus changes are reported to the owner
 * by direct calls. The field's text and caret are reached through the window, which can also turn
 * an unfinished function call into a formula before pointing begins.
 */
#include "sheet/edit/spreadsheet_edit.h"

#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "storage/objects/qv_string.h"

namespace {

constexpr uint16_t kFieldStyle = 0x101;
constexpr uint8_t kFieldFont = 27;
constexpr int16_t kButtonWidth = 32;
constexpr uint8_t kBitmapButtonType = 12;
// The calculator's cursor keys: left, right, up, down.
constexpr uint16_t kCaretLeftKey = 608, kCaretRightKey = 609, kLineUpKey = 606, kLineDownKey = 607;

PegBitmapButton* NewEntryButton(const char* label, uint16_t id) {
  // Rectangles include their last pixel, hence the -1 on width and height. Layout replaces this
  // rectangle straight away.
  auto* button = new PegBitmapButton(PegRect::Make(0, 0, kButtonWidth - 1, kEntryLineHeight - 1),
                                     ToolbarLabelPicture(label), id, kButtonEnabled, kBitmapButtonType, true);
  // Pressing a button must leave the focus in the field, because the OK click sends its EXE key to
  // whatever has the focus.
  button->AddStatus(kStatusPressKeepsFocus);
  button->RemoveStatus(kStatusAcceptsFocus);
  return button;
}

// Queues the message instead of calling the target, so it is handled after the current handler has
// returned. Without a queue it is dropped.
void PostTo(PegThing* target, uint16_t type, PegThing* source) {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(type, target, source));
}

}  // namespace

// "sin(" becomes "=sin(", while "(" alone, "=sin(" and "sin(2)" stay as they are and give false.
bool ApplyFormulaPrefix(std::string& text) {
  if (text.size() < 2 || text.back() != '(' || text.front() == '=') return false;
  text.insert(text.begin(), '=');
  return true;
}

// ---- QVSpreadString ---------------------------------------------------------------------------

QVSpreadString::QVSpreadString(const PegRect& rect, uint16_t id)
    : QVPegString(rect, "", id, kFieldStyle, kEntryMaxLength) {
  if (const PegFont* font = PegGetFont(kFieldFont)) SetFont(font);
}

int32_t QVSpreadString::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgKey) {
    switch (message.iData) {
      case kKeyEsc:
        // Sent as the same message type as a click on Cancel, so the window has one path for both.
        if (parent != nullptr) PostTo(parent, kEntryCancelClick, this);
        return 0;
      // One line: up and down move the caret like left and right.
      case kLineUpKey:
      case kLineDownKey: {
        // The message is const, so a copy carries the changed key into the base class.
        PegMessage moved = message;
        moved.iData = message.iData == kLineUpKey ? kCaretLeftKey : kCaretRightKey;
        return QVPegString::HandleMessage(moved);
      }
      default: break;
    }
  }
  return QVPegString::HandleMessage(message);
}

// ---- QVSpreadSheetEdit ------------------------------------------------------------------------

QVSpreadSheetEdit::QVSpreadSheetEdit(const PegRect& rect, uint16_t id) : QVWindow(rect, kFramePlain) {
  this->id = id;
  RemoveStatus(kStatusAcceptsFocus);
  // The three children must exist before Layout runs, which uses them without a null check.
  cancel_ = NewEntryButton("X", kEntryCancelId);
  ok_ = NewEntryButton("OK", kEntryOkId);
  field_ = new QVSpreadString(rect, kEntryFieldId);
  Layout(rect);
  AddChild(field_, false);
  AddChild(ok_, false);
  AddChild(cancel_, false);
}

// Places everything from the right edge. For a rect from 0 to 319, Cancel takes 288 to 319, OK
// takes 256 to 287 and the field 0 to 254, leaving one pixel free before OK.
void QVSpreadSheetEdit::Layout(const PegRect& rect) {
  // The buttons reach one pixel above and below the line.
  const int16_t top = static_cast<int16_t>(rect.top - 1), bottom = static_cast<int16_t>(rect.bottom + 1);
  const int16_t cancelLeft = static_cast<int16_t>(rect.right - kButtonWidth + 1);
  const int16_t okLeft = static_cast<int16_t>(cancelLeft - kButtonWidth);
  cancel_->Resize(PegRect::Make(cancelLeft, top, rect.right, bottom));
  ok_->Resize(PegRect::Make(okLeft, top, static_cast<int16_t>(cancelLeft - 1), bottom));
  field_->Resize(PegRect::Make(rect.left, rect.top, static_cast<int16_t>(okLeft - 2), rect.bottom));
}

void QVSpreadSheetEdit::Resize(const PegRect& rect) {
  QVWindow::Resize(rect);
  Layout(rect);
}

int32_t QVSpreadSheetEdit::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kEntryOkClick:
      // EXE to the input focus (the field), which confirms the entry.
      if (field_ != nullptr) {
        if (PegMessageQueue* queue = PegGetMessageQueue()) {
          // The key names no target, which is what lets it reach the focused field.
          PegMessage key(kMsgKey);
          key.iData = kKeyEnter;
          queue->Push(key);
        }
      }
      return 0;
    case kMsgGainFocus: {
      // On gaining the focus the base class goes first and the owner hears of it afterwards; on
      // losing it the owner is told first, before the base class handles the loss.
      const int32_t result = QVWindow::HandleMessage(message);
      if (owner_ != nullptr) owner_->HandleMessage(PegMessage(kEntryFocusGained, owner_, this));
      return result;
    }
    case kMsgLoseFocus:
      if (owner_ != nullptr) owner_->HandleMessage(PegMessage(kEntryFocusLost, owner_, this));
      return QVWindow::HandleMessage(message);
    case kEntryCancelClick:
      // Reached by the Cancel button and by ESC in the field. The owner's answer is returned, and
      // without an owner the click has no effect.
      if (owner_ != nullptr) return owner_->HandleMessage(message);
      return 0;
    default: return QVWindow::HandleMessage(message);
  }
}

void QVSpreadSheetEdit::SetText(const std::string& text) {
  if (field_ != nullptr) field_->SetText(text.c_str());
}

std::string QVSpreadSheetEdit::Text() const {
  if (field_ == nullptr) return {};
  QVString text;
  field_->GetText(text);
  return text.Text();
}

void QVSpreadSheetEdit::FocusField() {
  if (PegPresentationManager* manager = PegGetPresentationManager()) {
    if (field_ != nullptr) manager->SetFocus(field_);
  }
}

void QVSpreadSheetEdit::SetCaret(uint16_t index) {
  if (field_ == nullptr) return;
  // A caret, not a selection: typing goes in there.
  field_->ClearMarks();
  field_->SetCaretIndex(index);
  // The index is set even when the field lacks the focus, but the caret is drawn only in the
  // current field.
  if (field_->IsCurrent()) field_->SetCaretShown(true);
}

// More than a question: it may rewrite the field. "sin(" with the caret at 4 becomes "=sin(" with
// the caret at 5, and the answer is true.
bool QVSpreadSheetEdit::CanPoint() {
  if (field_ == nullptr) return false;
  std::string text = Text();
  const int16_t length = field_->TextLength();
  // With everything selected no reference may be inserted, even if the text starts with "=". This
  // test must therefore come before the one for "=".
  if (field_->HasSelection() != 0 && field_->GetSelectionStart() <= 0 && field_->GetSelectionEnd() >= length)
    return false;
  if (!text.empty() && text.front() == '=') return true;
  if (text.empty() || text.back() != '(') return false;
  // Read before SetText replaces the content, so the old position is known whatever SetText does
  // to the caret.
  const int16_t caret = field_->Caret();
  text.insert(text.begin(), '=');
  field_->SetText(text.c_str());
  field_->SetCaretIndex(static_cast<uint16_t>(caret + 1));
  return true;
}
