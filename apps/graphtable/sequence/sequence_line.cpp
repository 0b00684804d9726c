/*
 * Implements one line of the sequence notebook: a label, a math field and, for a definition (slot
 * 0), a check box. Text leaves the field through Store or StoreOnExe; definitions are tokenised
 * and stored as text, start values are evaluated to a number. ContentChanged tracks whether the
 * field is empty, which decides the label's ending, the field's position and when a definition is
 * deleted. The store methods that return bool answer true for failure. A change of height must be
 * followed by restacking, as the lines below depend on it.
 */
#include "apps/graphtable/sequence/sequence_line.h"

#include "algebra/core/output/number_text.h"
#include "apps/graphtable/editor/editor_artwork.h"
#include "apps/graphtable/editor/editor_window_base.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "apps/graphtable/sequence/sequence_notebook.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "matheditor/math_window.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr int32_t kStoreFailed = 4;
// Label colours of the definition lines of a, b and c.
constexpr uint16_t kSequenceColours[3] = {0x633F, 0xF986, 0x0660};

SequenceNoteBook* NotebookOfLine(const PegThing* line) { return EnclosingNotebook<SequenceNoteBook>(line); }

}  // namespace

std::string StartValueText(const OBCD& value) {
  char text[64] = {};
  ObcdToTextFull(&value, text);
  return text;
}

SequenceLineControl::SequenceLineControl(const PegRect& rect, const char* text, int32_t sequence, uint16_t kind,
                                         int32_t slot)
    : EditorLineWindow(rect, 1), kind_(kind), sequence_(sequence), slot_(slot) {
  type_code = kLineControlType;
  defined_ = text != nullptr && *text != 0 ? 1 : 0;
  field_ = new LineField(PegRect::Make(rect.left + 40, rect.top, rect.right - 1, rect.top + 20),
                         slot == 0 ? kFirstFieldId : kSecondFieldId);
  field_->Fill(text);
  AddChild(field_, false);
  BuildLabel();
  UpdateHeight();
}

// Needs defined_ to be up to date, and must run before LayoutFields, which measures a definition's
// label to place its field.
void SequenceLineControl::BuildLabel() {
  label_ = SequenceLabelText(kind_, sequence_, slot_) + (defined_ != 0 ? "=" : ":");
}

void SequenceLineControl::LayoutFields() {
  // Start-value fields line up with their sequence's definition field.
  const std::string reference = slot_ == 0 ? label_ : SequenceLabelText(kind_, sequence_, 0) + "=";
  // The offsets 6 and 1 repeat those in Draw, so label and field move together; change them in
  // both places. Example: sequence 1, defined, outer.left 0 and a label 30 pixels wide put the
  // field at kCheckBoxWidth + 37. An undefined line adds 5.
  int16_t left = static_cast<int16_t>(outer.left + EditorLabelWidth(reference) + kCheckBoxWidth + 6);
  if (sequence_ != 2) ++left;
  if (defined_ == 0) left = static_cast<int16_t>(left + 5);
  field_->PlaceAt(left, outer.top, static_cast<int16_t>(outer.right - 1));
}

// The field is placed first so that its height is that of its final position, then again because
// Resize changes the rectangle it is placed in. Edges are inclusive: a field 20 high at top 100
// gives bottom 119.
void SequenceLineControl::UpdateHeight() {
  LayoutFields();
  PegRect r = outer;
  r.bottom = static_cast<int16_t>(r.top + field_->Height() - 1);
  PegWindow::Resize(r);
  LayoutFields();
}

// Selecting requires a definition whose text is not empty and tokenises without error; otherwise
// the call changes nothing. Deselecting a definition always goes through. The flag is written to
// the record at once, so selected_ and the record agree.
void SequenceLineControl::SetSelected(bool on) {
  if (slot_ != 0) return;
  if (on) {
    if (defined_ == 0) return;
    QVString tokens;
    uint32_t error = 0;
    TokeniseToQVString(&tokens, QVString(field_->NormalizedText().c_str()), &error);
    if (error != 0 || tokens.ByteLength() == 0) return;
  }
  selected_ = on ? 1 : 0;
  SetSequenceSelected(sequence_, kind_, static_cast<uint8_t>(selected_));
}

// Deselects the line as well, so a definition that was refused does not stay selected; on a
// start-value line that step does nothing. The focus goes back to the field for correction.
void SequenceLineControl::ShowError(int32_t code, uint32_t position, bool scroll) {
  shell::ShowErrorBox(code, 0);
  SetSelected(false);
  field_->FocusAt(position);
  if (scroll) {
    if (SequenceNoteBook* book = NotebookOfLine(this)) book->ScrollFocusIntoView(false);
  }
  Invalidate();
  Draw();
}

bool SequenceLineControl::StoreDefinition(const std::string& text, bool stopOnError) {
  QVString tokens;
  uint32_t error = 0;
  // Tokenising comes before the deletion, so a text with a syntax error leaves the stored
  // definition as it was.
  TokeniseToQVString(&tokens, QVString(text.c_str()), &error);
  if (error != 0) {
    if (stopOnError) ShowError(static_cast<int32_t>(error), 0, true);
    return true;
  }
  // False keeps the start values: replacing a definition must not zero them.
  DeleteSequenceFormula(sequence_, kind_, false);
  if (StoreSequenceFormula(sequence_, kind_, text.c_str()) != 0) {
    if (stopOnError) ShowError(kStoreFailed, 0, true);
    return true;
  }
  return false;
}

// An empty field skips evaluation and stores the zero-initialised value. The number is written
// only after evaluation succeeds.
bool SequenceLineControl::StoreStartValue(const std::string& text, bool stopOnError) {
  OBCD value{};
  if (!text.empty()) {
    if (const int32_t code = EvaluateInputText(text.c_str(), &value, 1); code != 0) {
      if (stopOnError) ShowError(code, 0, true);
      return true;
    }
  }
  if (StoreSequenceStartValue(sequence_, slot_, value) != 0) {
    if (stopOnError) ShowError(kStoreFailed, 0, true);
    return true;
  }
  return false;
}

bool SequenceLineControl::Store(bool stopOnError) {
  const std::string text = field_->NormalizedText();
  if (slot_ == 0) {
    // Nothing to store: ContentChanged has already deleted the definition when the field became
    // empty.
    if (text.empty()) return false;
    if (StoreDefinition(text, stopOnError)) return true;
    if (stopOnError) field_->Fill(text.c_str());
  } else {
    if (StoreStartValue(text, stopOnError)) return true;
    if (stopOnError) {
      OBCD value{};
      // Reads the stored number back, so the field shows the result and not the typed expression:
      // "1+2" becomes 3.
      ReadSequenceStartValue(sequence_, slot_, &value);
      field_->Fill(StartValueText(value).c_str());
    }
  }
  edited_ = 0;
  return false;
}

void SequenceLineControl::MoveTo(SequenceLineControl* line, bool alignTop) {
  line->Field()->FocusAtEnd();
  if (SequenceNoteBook* book = NotebookOfLine(this)) book->ScrollFocusIntoView(alignTop);
}

void SequenceLineControl::StoreOnExe() {
  DrawBracket bracket(this);
  std::string text = field_->NormalizedText();
  if (!text.empty()) {
    // Puts a multiplication dot between n and a following parenthesis, so n(n+1) is taken as a
    // product. The check below covers start values too, before anything is stored.
    text = SeparateNFromParenthesis(text.c_str());
    QVString tokens;
    uint32_t error = 0;
    TokeniseToQVString(&tokens, QVString(text.c_str()), &error);
    if (error != 0) {
      ShowError(static_cast<int32_t>(error), 0, false);
      return;
    }
  }
  if (slot_ == 0) {
    // An empty definition stores nothing and gives no error; the focus still moves on below.
    if (!text.empty()) {
      DeleteSequenceFormula(sequence_, kind_, false);
      if (StoreSequenceFormula(sequence_, kind_, text.c_str()) != 0) {
        ShowError(kStoreFailed, 0, false);
        return;
      }
      FocusActiveModuleWindow(false);
      field_->Fill(text.c_str());
      // Follows the refill because SetSelected tokenises the text now in the field. The graph is
      // notified last, when definition and flag are both stored.
      SetSelected(true);
      NotifySequenceGraph();
    }
  } else {
    OBCD value{};
    if (!text.empty()) {
      if (const int32_t code = EvaluateInputText(text.c_str(), &value, 1); code != 0) {
        ShowError(code, 0, false);
        return;
      }
    }
    if (StoreSequenceStartValue(sequence_, slot_, value) != 0) {
      ShowError(kStoreFailed, 0, false);
      return;
    }
    FocusActiveModuleWindow(false);
    field_->Fill(StartValueText(value).c_str());
    NotifySequenceGraph();
  }
  edited_ = 0;
  // The refilled text may have another height, so the line is resized first and the lines are
  // restacked from it afterwards.
  UpdateHeight();
  SequenceNoteBook* book = NotebookOfLine(this);
  if (book != nullptr) book->RestackLines(this);
  Invalidate();
  Draw();
  SequenceLineControl* below = book != nullptr ? book->LineBelow(this) : nullptr;
  // On the last line, or without a notebook, the focus stays here.
  MoveTo(below != nullptr ? below : this, false);
}

void SequenceLineControl::ContentChanged() {
  edited_ = 1;
  const bool empty = field_->Text().empty();
  // Goes on only when the field turns from empty to filled or back. Typing "n" into an empty line
  // changes the label from ":" to "="; a second character just sets edited_.
  if (empty == (defined_ == 0)) return;
  defined_ = empty ? 0 : 1;
  BuildLabel();
  LayoutFields();
  SequenceNoteBook* book = NotebookOfLine(this);
  if (empty && slot_ == 0) {
    // On the recursive page deletion also zeroes the start values; a line without a notebook
    // counts as recursive.
    const bool recursive = book == nullptr || book->CurrentPage() == 0;
    DeleteSequenceFormula(sequence_, kind_, recursive);
    SetSelected(false);
    // The start-value lines of this sequence show the zeroed values.
    for (SequenceLineControl* line = book != nullptr ? book->LineBelow(this) : nullptr;
         line != nullptr && !line->IsDefinition(); line = book->LineBelow(line)) {
      line->Field()->Fill("0");
      line->defined_ = 1;
      line->BuildLabel();
      line->LayoutFields();
    }
    if (book != nullptr) {
      book->Invalidate();
      book->Draw();
      return;
    }
  }
  Invalidate();
  Draw();
}

int32_t SequenceLineControl::HandleMessage(const PegMessage& message) {
  const bool fromField = message.source == field_;
  switch (message.type) {
    case kMsgKey:
      // Key 606 goes to the line above and 607 to the one below. The key counts as handled even
      // when there is no such line.
      if (fromField && (message.iData == 606 || message.iData == 607)) {
        SequenceNoteBook* book = NotebookOfLine(this);
        SequenceLineControl* next =
            book == nullptr ? nullptr : message.iData == 606 ? book->LineAbove(this) : book->LineBelow(this);
        if (next != nullptr) MoveTo(next, message.iData == 606);
        return 0;
      }
      break;
    case kMsgMathSizeChanged:
      FollowFieldHeight<SequenceNoteBook>(this);
      return 0;
    case kMsgMathContentChanged:
      if (fromField) ContentChanged();
      // Typed into while scrolled away, the line comes back into view.
      if (SequenceNoteBook* book = NotebookOfLine(this)) book->ShowTypedField();
      return 0;
    case PegSignalType(kFirstFieldId, kSignalClicked):
    case PegSignalType(kSecondFieldId, kSignalClicked):
      StoreOnExe();
      return 0;
    default:
      break;
  }
  return EditorLineWindow::HandleMessage(message);
}

void SequenceLineControl::PointerReleased(PegPoint p) {
  // Only the strip of the check box reacts, and only on definitions. SetSelected may refuse, so
  // the redraw shows the state that really holds.
  if (slot_ == 0 && outer.ContainsXY(p.x, p.y) && p.x <= outer.left + kCheckBoxWidth + 2) {
    SetSelected(selected_ == 0);
    Invalidate();
    Draw();
  }
}

void SequenceLineControl::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  screen->Rectangle(this, outer, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  const int16_t middle = static_cast<int16_t>((outer.top + outer.bottom) / 2);
  if (slot_ == 0)
    DrawCheckBox(this, static_cast<int16_t>(outer.left + 2), static_cast<int16_t>(middle - kCheckBoxWidth / 2),
                 selected_ != 0);
  const PegFont* font = EditorLineFont();
  // Start values have no check box and are indented by 24 instead of 6, which sets them apart
  // under their definition.
  int16_t x = static_cast<int16_t>(outer.left + kCheckBoxWidth + (slot_ == 0 ? 6 : 24));
  if (sequence_ != 2) ++x;
  const int16_t height = screen->TextHeight("A", font);
  // Sequences count from 1, so sequence 3 takes colour index 2.
  const uint16_t colour = slot_ == 0 ? kSequenceColours[(sequence_ - 1) % 3] : 0x0000;
  screen->DrawText(this, PegPackPoint(x, static_cast<int16_t>(middle - height / 2)), label_.c_str(),
                   PegColor{colour, 0xFFFF, 0}, font);
  DrawChildren();
  screen->EndDraw();
}

}  // namespace graphtable
